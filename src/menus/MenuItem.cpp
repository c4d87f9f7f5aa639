/*
 * Each parent owns its children through unique_ptr, and each child points back with a plain
 * pointer. Every child enters through Insert, which sets that pointer as it takes ownership;
 * Append, Build and NewArrayMember all end there, while Take and Remove unhook. Searches go depth
 * first, an item before its children, so "first" and "last" mean tree order. MenuBar adds building
 * by path and remembers array captions, so that NewArrayMember can later make entries from them.
 */
#include "menus/MenuItem.h"

#include <QDebug>
#include <QStringList>

MenuItem::MenuItem(const QString& name, const QString& text, Kind kind)
    : Name(name), Text(text), ItemKind(kind)
{
}

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::Append(std::unique_ptr<MenuItem> child)
{
    return Insert(Count(), std::move(child));
}

MenuItem* MenuItem::Insert(int position, std::unique_ptr<MenuItem> child)
{
    if (!child)
        return nullptr;
    // Out-of-range positions are clamped, not refused: -1 inserts in front and anything past the
    // end appends.
    position = qBound(0, position, Count());
    child->parent_ = this;
    // Taken before the move empties `child`. It stays good when the vector grows, because the
    // vector moves the owners and not the items.
    MenuItem* raw = child.get();
    children_.insert(children_.begin() + position, std::move(child));
    return raw;
}

MenuItem* MenuItem::Child(const QString& name) const
{
    for (const auto& c : children_)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

MenuItem* MenuItem::Item(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return children_[size_t(position)].get();
}

void MenuItem::Remove(int position)
{
    if (position < 0 || position >= Count())
        return;
    children_.erase(children_.begin() + position);
}

std::unique_ptr<MenuItem> MenuItem::Take(int position)
{
    if (position < 0 || position >= Count())
        return nullptr;
    std::unique_ptr<MenuItem> child = std::move(children_[size_t(position)]);
    children_.erase(children_.begin() + position);
    child->parent_ = nullptr;
    return child;
}

int MenuItem::PositionOf(const MenuItem* child) const
{
    for (int i = 0; i < Count(); ++i)
        if (children_[size_t(i)].get() == child)
            return i;
    return -1;
}

// The fields are copied by hand, so a field added to MenuItem must be added here too, or copies
// silently carry its default.
std::unique_ptr<MenuItem> MenuItem::Clone() const
{
    auto c = std::make_unique<MenuItem>(Name, Text, ItemKind);
    c->CommandKey = CommandKey;
    c->Index = Index;
    c->AutoEnable = AutoEnable;
    c->Visible = Visible;
    c->Enabled = Enabled;
    c->Checked = Checked;
    c->Tag = Tag;
    c->IconName = IconName;
    c->PlainText = PlainText;
    c->Window = Window;
    c->DeviceUid = DeviceUid;
    c->DeviceId = DeviceId;
    return c;
}

MenuItem* MenuItem::Find(const QString& name) const
{
    if (Name == name)
        return const_cast<MenuItem*>(this);
    for (const auto& c : children_)
        if (MenuItem* hit = c->Find(name))
            return hit;
    return nullptr;
}

MenuItem* MenuItem::Find(const QString& name, qint64 index) const
{
    if (Name == name && Index == index)
        return const_cast<MenuItem*>(this);
    for (const auto& c : children_)
        if (MenuItem* hit = c->Find(name, index))
            return hit;
    return nullptr;
}

std::vector<MenuItem*> MenuItem::FindAll(const QString& name) const
{
    std::vector<MenuItem*> out;
    const_cast<MenuItem*>(this)->ForEach([&](MenuItem& m) {
        if (m.Name == name)
            out.push_back(&m);
    });
    return out;
}

// `fn` runs before the item's own children are walked, so it may change those. It must not add or
// remove siblings of the item it gets, as the parent's loop is still iterating over them.
void MenuItem::ForEach(const std::function<void(MenuItem&)>& fn)
{
    fn(*this);
    for (const auto& c : children_)
        c->ForEach(fn);
}

MenuBar::MenuBar(const QString& className) : MenuItem(QString(), QString()), className_(className)
{
}

MenuItem* MenuBar::NewArrayMember(const QString& arrayName)
{
    const std::vector<MenuItem*> members = FindAll(arrayName);
    if (members.empty())
        return nullptr;
    // The last member in tree order need not have the highest index: members 0, 5, 2 give a new
    // member 6, placed right after 2.
    MenuItem* last = members.back();
    qint64 highest = -1;
    for (MenuItem* m : members)
        highest = qMax(highest, m->Index);
    auto item = std::make_unique<MenuItem>(arrayName, arrayCaptions_.value(arrayName));
    item->Index = highest + 1;
    MenuItem* parent = last->Parent();
    return parent->Insert(parent->PositionOf(last) + 1, std::move(item));
}

MenuItem* MenuBar::Build(const QString& parentPath, const QString& name, const QString& text,
                         const QString& shortcut, qint64 index, Kind kind)
{
    MenuItem* parent = this;
    // An empty path must not reach split(), which would yield one empty step and look for a child
    // without a name.
    if (!parentPath.isEmpty()) {
        for (const QString& step : parentPath.split(QLatin1Char('/'))) {
            parent = parent->Child(step);
            if (!parent) {
                qWarning() << "menu" << className_ << ": no parent" << parentPath << "for" << name;
                return nullptr;
            }
        }
    }
    auto item = std::make_unique<MenuItem>(name, text, kind);
    item->Index = index;
    item->CommandKey = shortcut;
    // The first indexed member built under a name sets the array's caption; later members with
    // other texts leave it alone.
    if (index >= 0 && !arrayCaptions_.contains(name))
        arrayCaptions_.insert(name, text);
    return parent->Append(std::move(item));
}
