#pragma once

// Menu handlers of the application's menu bar.
class AppMenus {
public:
};
