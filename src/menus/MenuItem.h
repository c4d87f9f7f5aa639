#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// One entry of a menu tree, as the program thinks of it: a name that commands are bound to, a
// caption, a shortcut and the states that the enable pass sets. It knows nothing of Qt's menus;
// MenuBarView turns a tree of these into a QMenuBar and keeps it in step.
class MenuItem {
public:
    // The special classes matter to the platform (where Quit, About and Preferences go) and to
    // the quit item, which needs no handler.
    enum class Kind { Plain, Quit, Prefs, About };

    explicit MenuItem(const QString& name = QString(), const QString& text = QString(),
                      Kind kind = Kind::Plain);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    QString Name;
    QString Text;        // "&" marks the access key unless PlainText; "-" makes a separator
    QString CommandKey;  // "Ctrl+O", "Ctrl++", ...; empty for none
    qint64 Index = -1;   // member number within an indexed array; -1 for a single item
    bool AutoEnable = true;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
    QVariant Tag;
    QString IconName;    // picture name under :/pictures, without ".png"
    Kind ItemKind = Kind::Plain;

    // Captions that come from outside (file names, window titles, loco names) are shown as they
    // are: an "&" in them is a character, not an access key.
    bool PlainText = false;
    // The window an entry stands for (Window menu, loco windows, sensor lists). Guarded, so a
    // closed window reads as null instead of dangling.
    QPointer<QWidget> Window;
    // The device a sensor-list entry stands for; matched on these, never on the caption.
    quint64 DeviceUid = 0;
    qint64 DeviceId = -1;

    bool isSeparator() const { return Text == QLatin1String("-"); }
    bool isArrayMember() const { return Index >= 0; }

    // Tree operations.
    MenuItem* Append(std::unique_ptr<MenuItem> child);
    MenuItem* Insert(int position, std::unique_ptr<MenuItem> child);
    MenuItem* Child(const QString& name) const;  // direct child, or null
    MenuItem* Item(int position) const;          // null when out of range
    int Count() const { return int(children_.size()); }
    void Remove(int position);
    // Unhooks the child at `position` and hands it over; null when out of range.
    std::unique_ptr<MenuItem> Take(int position);
    int PositionOf(const MenuItem* child) const;
    MenuItem* Parent() const { return parent_; }
    // A copy without children and without parent.
    std::unique_ptr<MenuItem> Clone() const;

    // Search at any depth (this item included), in tree order.
    MenuItem* Find(const QString& name) const;
    MenuItem* Find(const QString& name, qint64 index) const;
    // Every item of that name, in tree order.
    std::vector<MenuItem*> FindAll(const QString& name) const;
    void ForEach(const std::function<void(MenuItem&)>& fn);

private:
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

// The root of a menu tree. One instance per bar class for the whole run (see MenuBars.h).
class MenuBar : public MenuItem {
public:
    explicit MenuBar(const QString& className);

    const QString& ClassName() const { return className_; }

    // Makes the next member of an indexed array: the array's built caption, auto-enabled,
    // visible, no shortcut, placed right after the array's last member with the next Index.
    // Null when the bar holds no such array.
    MenuItem* NewArrayMember(const QString& arrayName);

    // Building helper: appends an item under the parent path ("" for the bar, else names
    // separated by "/", looked up one level at a time from the bar). Returns the new item.
    MenuItem* Build(const QString& parentPath, const QString& name, const QString& text,
                    const QString& shortcut = QString(), qint64 index = -1,
                    Kind kind = Kind::Plain);

private:
    QString className_;
    QHash<QString, QString> arrayCaptions_;  // built caption of each array's first member
};
