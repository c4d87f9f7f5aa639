/*
 * Checks which items a list puts into its context menu and which rows a right click selects first.
 * The builder tests fill a list, let a builder append to an empty QMenu and compare the flattened
 * captions in order. The language comes from the shared settings() and is read when a menu is
 * built, so it has to be set before the builder runs. The last test needs a shown, active window
 * and records the selection while the menu is being made.
 */
#include <gtest/gtest.h>

#include "ListUse.h"
#include "TestSupport.h"

#include <QAction>
#include <QMenu>

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/ContextualMenus.h"
#include "controls/ListBoxBasic.h"
#include "controls/ListBoxExt.h"
#include "shell/AppMenus.h"

namespace {

QStringList captions(const QMenu& menu)
{
    QStringList texts;
    // A separator is written as the "-" it was appended as; it carries no text of its own.
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QString caption(const char* name)
{
    return ContextualMenus::ApplicationMenuCaption(QString::fromLatin1(name));
}

enum class Rows { None, Unselected, Selected };

// Rows::Unselected relies on AddRow leaving the selection empty; Rows::Selected picks the second
// row, index 1. With Rows::None the list stays empty.
void fill(ListBoxBasic& list, Rows rows)
{
    if (rows == Rows::None)
        return;
    list.AddRow(QStringLiteral("one"));
    list.AddRow(QStringLiteral("two"));
    if (rows == Rows::Selected)
        list.SetListIndex(1);
}

TEST(ListBoxBasicMenus, EachBuilderAppendsWhatTheRowsAndSelectionAllow)
{
    const QString cut = caption("EditCut"), copy = caption("EditCopy"), clear = caption("EditClear");
    const QString all = caption("EditSelectAll"), none = caption("EditDeselectAll");
    const QString in = caption("ViewZoomIn"), out = caption("ViewZoomOut");
    const QString zoom = caption("ViewZoomDefault");
    const QString sep = QStringLiteral("-");
    // An empty caption in the expected lists would match an item without text, so the names are
    // checked first.
    for (const QString& c : {cut, copy, clear, all, none, in, out, zoom})
        ASSERT_FALSE(c.isEmpty());

    using Builder = void (*)(ListBoxBasic&, QMenu*);
    // Select all needs rows; cut, copy, clear and deselect need a selection; the zoom items need
    // neither. The separator appears only where edit items stand before the zoom items.
    struct Case {
        const char* name;
        Builder build;
        QStringList noRows, unselected, selected;
    } cases[] = {
        {"CopyClearCutSelect",
         [](ListBoxBasic& l, QMenu* m) { l.SetupContextualMenuCopyClearCutSelect(m); },
         {},
         {all},
         {cut, copy, clear, all, none}},
        {"EditFullView", [](ListBoxBasic& l, QMenu* m) { l.SetupContextualMenuEditFullView(m); },
         {in, out, zoom},
         {all, sep, in, out, zoom},
         {cut, copy, clear, all, none, sep, in, out, zoom}},
        {"CutCopyClear", [](ListBoxBasic& l, QMenu* m) { l.SetupContextualMenuCutCopyClear(m); },
         {},
         {},
         {cut, copy, clear}},
        {"ViewVerticalSep",
         [](ListBoxBasic& l, QMenu* m) { l.SetupContextualMenuViewVerticalSep(m, true); },
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        for (Rows rows : {Rows::None, Rows::Unselected, Rows::Selected}) {
            ListBoxBasic list;
            fill(list, rows);
            QMenu menu;
            c.build(list, &menu);
            const QStringList& expected = rows == Rows::None         ? c.noRows
                                          : rows == Rows::Unselected ? c.unselected
                                                                     : c.selected;
            EXPECT_EQ(captions(menu), expected) << c.name << " rows " << int(rows);
            // Nothing appended is anything but a caption.
            for (const QAction* action : menu.actions()) {
                EXPECT_TRUE(action->data().isNull());
                EXPECT_TRUE(action->shortcut().isEmpty());
                EXPECT_EQ(action->isSeparator(), action->text().isEmpty());
            }
            // A missing menu is no error.
            c.build(list, nullptr);
        }
    }
}

TEST(ListBoxBasicMenus, NextMenuAfterALanguageSwitchReadsLikeTheRelabelledMenus)
{
    // settings() outlives this test, so the language is put back at the end.
    const qint64 saved = settings().gLanguage;
    ListBoxBasic list;
    fill(list, Rows::Selected);
    QStringList seen;
    for (qint64 language : {0, 2}) {
        appMenuCommands().SetLanguage(language);
        QMenu menu;
        list.SetupContextualMenuEditFullView(&menu);
        const QStringList texts = captions(menu);
        // Five edit items, a separator and three zoom items make 9, which puts deselect all at 4
        // and zoom in at 6. The assertion stops the test before at() could go out of range.
        ASSERT_EQ(texts.size(), 9);
        EXPECT_EQ(texts.at(4), phrases().LanguageStringDeselectAll());
        EXPECT_EQ(texts.at(6), phrases().LanguageStringZoomIn());
        seen << texts.join('|');
    }
    // Without this the test could pass with a switch that changed nothing.
    EXPECT_NE(seen.at(0), seen.at(1));
    appMenuCommands().SetLanguage(saved);
}

TEST(ListBoxBasicMenus, ModeItemOffersTheOtherModeAfterASeparator)
{
    for (qint64 language : {0, 2}) {
        settings().gLanguage = language;
        for (bool dragging : {false, true}) {
            ListBoxBasic list;
            list.SetEnableDragReorder(dragging);
            QMenu menu;
            list.SetupContextualMenuEnableDragReorder(&menu);
            // The item names the mode one would change to: editing while dragging is on, dragging
            // while it is off. Building the menu leaves the mode as it is.
            const QString mode = dragging ? phrases().LanguageStringModusEditingAll()
                                          : phrases().LanguageStringModusDragReorder();
            EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("-"), mode}));
            EXPECT_EQ(list.EnableDragReorder(), dragging);
        }
    }
}

// The menu acts on the row the user right-clicked: one outside the selection becomes the
// selection before the menu is built, one inside a selection of several keeps it whole; alike for
// a menu the list builds and one a window opens on the press itself.
TEST(ListBoxContextualClick, ChoosesTheRowTheMenuActsOn)
{
    struct Case {
        const char* name;
        QVector<qint64> selected;
        qint64 clicked;
        QVector<qint64> seen;
    } cases[] = {
        {"outside a single row", {0}, 2, {2}},
        {"outside several rows", {0, 1}, 3, {3}},
        {"nothing selected", {}, 1, {1}},
        {"inside several rows", {0, 1, 2}, 1, {0, 1, 2}},
        {"on the selected row", {2}, 2, {2}},
    };
    for (bool onPress : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onPress ? ", menu on the press" : ", menu of the list"));
            ListBoxExt list;
            list.SetMultipleSelection(true);
            for (const char* row : {"a", "b", "c", "d"})
                list.AddRow(QString::fromLatin1(row));
            list.resize(200, 200);
            list.show();
            list.activateWindow();
            // Activation comes from the window system some time after the call, so the test waits
            // up to 2000 ms for it.
            ASSERT_TRUE(testsupport::waitUntil([&] { return list.isActiveWindow(); }, 2000));
            for (qint64 r : c.selected)
                list.SetSelected(r, true);
            // -1 is no row number, so a callback that never runs cannot match an expected
            // selection.
            QVector<qint64> seen{-1};
            if (onPress) {
                // One path gets the press through a handler that returns true, the other through
                // the signal sent when the list builds its own menu; both record the selection at
                // that moment.
                list.MouseDownContextualMenuHandler = [&](QMenu*, qint64) {
                    seen = list.SelectedRows();
                    return true;
                };
            } else {
                QObject::connect(&list, &ListBox::ConstructContextualMenu, [&](QMenu*, int, int) { seen = list.SelectedRows(); });
            }
            listuse::rightClick(&list, c.clicked);
            EXPECT_EQ(seen, c.seen);
            // The selection seen while the menu was made must also be the one left afterwards,
            // since a chosen command acts on it.
            EXPECT_EQ(list.SelectedRows(), c.seen);
        }
    }
}

}   // namespace
