#include <gtest/gtest.h>

#include "TestSupport.h"

#include <QAction>
#include <QMenu>

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/ContextualMenus.h"
#include "controls/ListBoxBasic.h"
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
    for (const QString& c : {cut, copy, clear, all, none, in, out, zoom})
        ASSERT_FALSE(c.isEmpty());

    using Builder = void (*)(ListBoxBasic&, QMenu*);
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
    const qint64 saved = settings().gLanguage;
    ListBoxBasic list;
    fill(list, Rows::Selected);
    QStringList seen;
    for (qint64 language : {0, 2}) {
        appMenuCommands().SetLanguage(language);
        QMenu menu;
        list.SetupContextualMenuEditFullView(&menu);
        const QStringList texts = captions(menu);
        ASSERT_EQ(texts.size(), 9);
        EXPECT_EQ(texts.at(4), phrases().LanguageStringDeselectAll());
        EXPECT_EQ(texts.at(6), phrases().LanguageStringZoomIn());
        seen << texts.join('|');
    }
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
            const QString mode = dragging ? phrases().LanguageStringModusEditingAll()
                                          : phrases().LanguageStringModusDragReorder();
            EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("-"), mode}));
            EXPECT_EQ(list.EnableDragReorder(), dragging);
        }
    }
}

}   // namespace
