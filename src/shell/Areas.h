#pragma once

class App;

// The composition root: joins the windows to the areas the application object has made and
// registered, in one fixed order, right after that object is made (taking the object says that
// it must exist). The program and the test programs both start through it, so a test runs with
// the same handlers, hooks and registries as the program.
void InstallAreas(App& application);
