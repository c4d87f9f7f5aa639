#pragma once
#include "menus/MenuItem.h"

// The program's four menu bars. Each class builds its fixed tree once, one builder per top menu
// in bar order; instance() hands out the one object of the class for the whole run, so every
// window that shows a bar shares its items (captions, states, the Window menu's entries).

// The main bar: the application's bar, shown by the start window and the mfx window.
class MenuBar1 : public MenuBar {
public:
    MenuBar1();
    static MenuBar1& instance();
    void Untitled0();  // File
    void Untitled1();  // Communicate
    void Untitled2();  // Edit
    void Untitled3();  // Window
    void Untitled4();  // Help
};

// The table editor's and the JSON viewer's bar.
class MenuBarMetaInfos : public MenuBar {
public:
    MenuBarMetaInfos();
    static MenuBarMetaInfos& instance();
    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // Window
    void Untitled3();  // Help
};

// The bar of the communication tool windows (set-up, traffic log, keyboards, sender, devices,
// stop watch).
class MenuBarCommunicateWindows : public MenuBar {
public:
    MenuBarCommunicateWindows();
    static MenuBarCommunicateWindows& instance();
    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // Window
    void Untitled3();  // Help

    // The close item's caption follows the language when a keyboard window relabels this bar.
    void SetCloseCaptionForLanguage(qint64 language);
};

// A bar no window shows; only the Window-menu refresh keeps it up to date.
class MenuBarAboutBoxWindows : public MenuBar {
public:
    MenuBarAboutBoxWindows();
    static MenuBarAboutBoxWindows& instance();
    // Whether instance() has been asked for yet (it is built by the first Window-menu refresh).
    static bool built();
    void Untitled0();  // File
    void Untitled1();  // Communicate
    void Untitled2();  // Edit
    void Untitled3();  // Window
    void Untitled4();  // Help
};

namespace menus {
// The configuration data streams in the order the station numbers them; a data-stream member's
// Index picks its stream here.
const QStringList& dataStreamNames();
// Language items of the Help menu: name and language id, in menu order, and the name of Qt's
// translation of its own texts in that language ("" for Qt's English).
struct LanguageItem {
    const char* name;
    qint64 language;
    const char* caption;
    const char* icon;
    const char* toolkit;
};
const std::vector<LanguageItem>& languageItems();
}
