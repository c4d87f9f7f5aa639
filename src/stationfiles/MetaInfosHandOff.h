#pragma once
#include <QString>
#include <functional>

class ListBox;
class QWidget;

// What the table editor hands selected locos to, and the other windows and channels it reaches.
// Those areas implement these interfaces and fill the registry; until then every hand-off
// finds nothing and does nothing.
namespace metainfos {

// A loco control window, one per loco.
class LocoControlTarget {
public:
    virtual ~LocoControlTarget() = default;
    virtual qint64 GetUID() const = 0;
    virtual void Show() = 0;
    virtual void SetUID(qint64 uid) = 0;
    virtual void SetSID(qint64 sid) = 0;
    virtual void SetName(const QString& name) = 0;
    virtual void SetLokIcon(const QString& name) = 0;
    virtual void SetFuncIcon(qint64 n, qint64 icon, qint64 duration, qint64 route) = 0;
    virtual void SetFuelHandling(bool on) = 0;
};

// A new mfx programming window.
class MfxProgrammingTarget {
public:
    virtual ~MfxProgrammingTarget() = default;
    virtual void Show() = 0;
    virtual void SetLocalID(qint64 id) = 0;
};

struct Registry {
    // The open loco control window that drives `uid`, or null.
    std::function<LocoControlTarget*(qint64 uid)> findLocoWindow;
    // A new loco control window, or null when no more can be opened.
    std::function<LocoControlTarget*()> newLocoWindow;
    std::function<MfxProgrammingTarget*()> newMfxWindow;
    // The help window at its tab on using the editor.
    std::function<void()> showEditorHelp;
    // The address recalculation sheet over `window`, bound to `list` and its two columns; with
    // a null list it is shown unbound.
    std::function<void(QWidget* window, ListBox* list, qint64 typColumn, qint64 artikelColumn)> showRecalcSheet;
    // The preferences dialog.
    std::function<void()> showPreferences;
};

Registry& registry();
}
