#include "menus/MenuBarView.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>

#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"

namespace {
std::vector<QPointer<MenuBarView>>& views()
{
    static std::vector<QPointer<MenuBarView>> list;
    return list;
}

QIcon iconNamed(const QString& name)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QIcon(QStringLiteral(":/pictures/") + name + QStringLiteral(".png")));
    return it.value();
}

QAction::MenuRole roleOf(MenuItem::Kind kind)
{
    switch (kind) {
    case MenuItem::Kind::Quit:
        return QAction::QuitRole;
    case MenuItem::Kind::About:
        return QAction::AboutRole;
    case MenuItem::Kind::Prefs:
        return QAction::PreferencesRole;
    case MenuItem::Kind::Plain:
        break;
    }
    // Never let Qt guess from the caption: "Preferences..." or "About" in an ordinary item
    // must stay where the menu puts it.
    return QAction::NoRole;
}

// Qt looks a shortcut up among enabled actions only, and states change between menu updates
// (a selection appears, a window comes to the front). So right before a key combination that
// may be a shortcut is resolved, the states of the window's bar are brought up to date.
class ShortcutWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::ShortcutOverride || !obj->isWidgetType())
            return false;
        const auto mods = static_cast<QKeyEvent*>(ev)->modifiers();
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        QWidget* window = static_cast<QWidget*>(obj)->window();
        for (const auto& v : views())
            if (v && v->ownerWindow() == window) {
                v->bringUpToDate();
                break;
            }
        return false;
    }
};

void watchShortcuts()
{
    static QPointer<ShortcutWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new ShortcutWatcher(qApp);
    qApp->installEventFilter(watcher);
}

const char* const kItemName = "menuItemName";
const char* const kItemIndex = "menuItemIndex";
}  // namespace

namespace menus {
QString displayText(const MenuItem& item)
{
    if (!item.PlainText)
        return item.Text;
    QString t = item.Text;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

MenuBarView* installMenuBar(QMainWindow* window, MenuBar& bar)
{
    auto* view = new MenuBarView(bar, window);
    window->setMenuBar(view);
    return view;
}

void refreshViews()
{
    auto& list = views();
    for (size_t i = 0; i < list.size();) {
        if (list[i].isNull()) {
            list.erase(list.begin() + long(i));
            continue;
        }
        list[i]->sync();
        ++i;
    }
}
}  // namespace menus

MenuBarView::MenuBarView(MenuBar& model, QWidget* window)
    : QMenuBar(window), model_(model), window_(window)
{
    menus::watchWindows();
    watchShortcuts();
    views().push_back(this);
    if (window)
        window->installEventFilter(this);
    sync();
}

MenuBarView::~MenuBarView() = default;

bool MenuBarView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowActivate) {
        // The states follow the window in front; the items wait until a menu or a shortcut needs
        // them, so that a window coming up does not fill a bar nobody looks at.
        menus::noteFront(window_);
        menus::enablePass(window_, &model_);
        menus::refreshViews();
    }
    return QMenuBar::eventFilter(watched, event);
}

void MenuBarView::bringUpToDate()
{
    menus::enablePass(window_, &model_);
    menus::refreshViews();
    fillStale();
}

void MenuBarView::fillStale()
{
    if (!stale_)
        return;
    stale_ = false;
    for (int i = 0; i < int(topMenus_.size()) && i < model_.Count(); ++i)
        if (QMenu* menu = topMenus_[size_t(i)])
            fill(menu, *model_.Item(i));
}

bool MenuBarView::anyMenuOpen() const
{
    for (const auto& m : topMenus_)
        if (m && m->isVisible())
            return true;
    return false;
}

void MenuBarView::sync()
{
    const int tops = model_.Count();
    bool sameTops = int(topMenus_.size()) == tops;
    for (int i = 0; sameTops && i < tops; ++i)
        sameTops = topMenus_[size_t(i)] && topNames_[size_t(i)] == model_.Item(i)->Name;
    if (!sameTops) {
        clear();
        for (auto& m : topMenus_)
            if (m)
                m->deleteLater();
        topMenus_.clear();
        topNames_.clear();
        for (int i = 0; i < tops; ++i) {
            auto* menu = new QMenu(this);
            addMenu(menu);
            connect(menu, &QMenu::aboutToShow, this, &MenuBarView::bringUpToDate);
            menu->menuAction()->setProperty(kItemName, model_.Item(i)->Name);
            topMenus_.emplace_back(menu);
            topNames_.push_back(model_.Item(i)->Name);
        }
    }
    for (int i = 0; i < tops; ++i) {
        const MenuItem* top = model_.Item(i);
        QMenu* menu = topMenus_[size_t(i)];
        const QString title = menus::displayText(*top);
        if (menu->title() != title)
            menu->setTitle(title);
        if (menu->menuAction()->isVisible() != top->Visible)
            menu->menuAction()->setVisible(top->Visible);
    }
    stale_ = true;
    if (anyMenuOpen())
        fillStale();
}

void MenuBarView::fill(QMenu* menu, const MenuItem& parent)
{
    const auto oldSubmenus = menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    menu->clear();
    for (QMenu* sub : oldSubmenus) {
        sub->setParent(nullptr);
        sub->deleteLater();
    }
    for (int i = 0; i < parent.Count(); ++i)
        addItem(menu, *parent.Item(i));
}

void MenuBarView::addItem(QMenu* menu, const MenuItem& item)
{
    if (!item.Visible)
        return;
    if (item.isSeparator()) {
        menu->addSeparator();
        return;
    }
    QAction* action = nullptr;
    if (item.Count() > 0) {
        auto* sub = new QMenu(menus::displayText(item), menu);
        fill(sub, item);
        action = menu->addMenu(sub);
    } else {
        action = menu->addAction(menus::displayText(item));
        action->setShortcut(QKeySequence(item.CommandKey));
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
        const QString name = item.Name;
        const qint64 index = item.Index;
        // Queued: the command may rebuild these very menus, which must not happen while the
        // action that fired is still on the stack.
        connect(action, &QAction::triggered, this, [this, name, index] {
            QMetaObject::invokeMethod(
                this, [this, name, index] { chosen(name, index); }, Qt::QueuedConnection);
        });
    }
    action->setEnabled(item.Enabled);
    action->setMenuRole(roleOf(item.ItemKind));
    action->setProperty(kItemName, item.Name);
    action->setProperty(kItemIndex, item.Index);
    if (!item.IconName.isEmpty())
        action->setIcon(iconNamed(item.IconName));
}

void MenuBarView::chosen(const QString& name, qint64 index)
{
    // A shortcut reaches here without a menu having opened: bring the states up to date and
    // act only on an item that is still there and enabled.
    menus::enablePass(window_, &model_);
    const MenuItem* item = model_.Find(name, index);
    if (item && item->Enabled && item->Visible)
        menus::choose(window_, *item);
    menus::refreshViews();
}

QAction* MenuBarView::actionFor(const QString& name, qint64 index) const
{
    // What a menu of the bar would show if it opened now.
    const_cast<MenuBarView*>(this)->fillStale();
    for (const auto& m : topMenus_) {
        if (!m)
            continue;
        if (m->menuAction()->property(kItemName).toString() == name)
            return m->menuAction();
        QList<QMenu*> stack{m};
        while (!stack.isEmpty()) {
            QMenu* cur = stack.takeFirst();
            for (QAction* a : cur->actions()) {
                if (a->property(kItemName).toString() == name &&
                    a->property(kItemIndex).toLongLong() == index)
                    return a;
                if (QMenu* sub = a->menu())
                    stack.append(sub);
            }
        }
    }
    return nullptr;
}

QMenu* MenuBarView::topMenu(const QString& name) const
{
    for (size_t i = 0; i < topMenus_.size(); ++i)
        if (topNames_[i] == name)
            return topMenus_[i];
    return nullptr;
}
