#pragma once

class App;

// The composition root: joins every area of the program to the application object, in one fixed
// order, right after that object is made. The program and the test programs both start through
// it, so a test runs with the same handlers, hooks and registries as the program.
void InstallAreas(App& application);
