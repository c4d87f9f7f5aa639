#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>

#include "RecordingChannel.h"
#include "TestSupport.h"
#include "common/Settings.h"
#include "menus/MenuBars.h"
#include "menus/MenuRegistry.h"
#include "platform/ToolkitTexts.h"
#include "shell/AppMenus.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "windows/json/JsonViewer.h"
#include "windows/json/WindowJSONtree.h"
#include "windows/loco/LocoWindows.h"

namespace {
// The entries of a line edit's own context menu, without their shortcuts.
QStringList contextMenuOfAField()
{
    QLineEdit field;
    field.setText(QStringLiteral("x"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList out;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->text().section(QLatin1Char('\t'), 0, 0);
    return out;
}

// The labels and buttons a file dialog gives of its own.
QStringList ownTextsOf(const QFileDialog& d)
{
    return {d.labelText(QFileDialog::LookIn), d.labelText(QFileDialog::FileName), d.labelText(QFileDialog::FileType),
            d.labelText(QFileDialog::Accept), d.labelText(QFileDialog::Reject)};
}

// Every text a window shows of the program's: titles, captions, help tags, list headings, the
// menu titles of its bar.
QStringList textsShownBy(QWidget* window)
{
    QStringList out{window->windowTitle()};
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QString where = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() + ": ";
        if (!w->toolTip().isEmpty())
            out << where + w->toolTip();
        if (auto* l = qobject_cast<QLabel*>(w))
            out << where + l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << where + b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            out << where + g->title();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                out << where + c->itemText(i);
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                out << where + t->tabText(i);
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                out << where + v->model()->headerData(c, Qt::Horizontal).toString();
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (const QAction* a : bar->actions())
                out << where + a->text();
    }
    return out;
}

class ToolkitTextsTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override { testsupport::clearShown(); }
    void TearDown() override { appMenuCommands().SetLanguage(0); }
};
}  // namespace

// Each language switch puts Qt's translation of its own texts of that language in force in place
// of the one before, through a round trip and back to English; a language Qt has none of, and one
// the program has no texts of, read English, without a word to the user.
TEST_F(ToolkitTextsTest, TheToolkitsOwnTextsFollowEveryLanguageSwitch)
{
    const QStringList englishMenu{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    const QStringList englishDialog{"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"};
    const QStringList germanMenu{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen",
                                 "Löschen", "Alles auswählen"};
    const QStringList germanDialog{"Suchen in:", "Datei&name:", "Dateien des Typs:", "&Öffnen", "Abbrechen"};
    ASSERT_TRUE(QFileInfo(toolkittexts::fileOf(QStringLiteral("de"))).isFile())
        << "Qt's translations are missing (scripts/install-deps installs qt6-translations-l10n): "
        << toolkittexts::folder().toStdString();
    const struct {
        qint64 language;
        const char* toolkit;        // the translation in force afterwards, "" for Qt's English
        const QStringList* menu;    // null: translated, neither English nor German
        const QStringList* dialog;
    } steps[] = {
        {0, "", &englishMenu, &englishDialog},     {2, "de", &germanMenu, &germanDialog},
        {0, "", &englishMenu, &englishDialog},     {2, "de", &germanMenu, &germanDialog},
        {5, "", &englishMenu, &englishDialog},     {2, "de", &germanMenu, &germanDialog},
        {8, "pt_BR", nullptr, nullptr},            {9, "nn", nullptr, nullptr},
        {11, "ja", nullptr, nullptr},              {1, "fr", nullptr, nullptr},
        {3, "it", nullptr, nullptr},               {4, "nl", nullptr, nullptr},
        {6, "es", nullptr, nullptr},               {7, "da", nullptr, nullptr},
        {26, "", &englishMenu, &englishDialog},    {2, "de", &germanMenu, &germanDialog},
        {0, "", &englishMenu, &englishDialog},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.language);
        appMenuCommands().SetLanguage(s.language);
        EXPECT_EQ(toolkittexts::inForce(), QString::fromLatin1(s.toolkit));
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QStringList menu = contextMenuOfAField();
        const QStringList dialogTexts = ownTextsOf(dialog);
        if (s.menu) {
            EXPECT_EQ(menu, *s.menu);
            EXPECT_EQ(dialogTexts, *s.dialog);
        } else {
            // Of the language: every entry but those a language writes as English does.
            int translated = 0;
            for (int i = 0; i < menu.size() && i < englishMenu.size(); ++i)
                translated += menu.at(i) != englishMenu.at(i) && menu.at(i) != germanMenu.at(i) ? 1 : 0;
            EXPECT_GE(translated, 6) << menu.join(", ").toStdString();
            EXPECT_NE(dialogTexts.at(0), englishDialog.at(0));
            EXPECT_NE(dialogTexts.at(4), englishDialog.at(4));
        }
    }
    EXPECT_TRUE(testsupport::shownMessages().isEmpty()) << testsupport::shownMessages().join(" / ").toStdString();
}

namespace {
// What the file dialog that `action` shows says: its title, the label `label`, its accept and its
// reject buttons; the dialog is then cancelled. Empty when no dialog came.
QStringList shownBy(const std::function<void()>& action, QFileDialog::DialogLabel label)
{
    QStringList shown;
    testsupport::answerFileDialog(action, [&](QFileDialog& d) {
        shown << d.windowTitle() << d.labelText(label) << d.labelText(QFileDialog::Accept)
              << d.labelText(QFileDialog::Reject);
        d.reject();
    });
    return shown;
}
}

// The program's own dialogs show Qt's labels and buttons in the user's language, and their own
// titles and prompts as the program words them.
TEST_F(ToolkitTextsTest, TheProgramsFileDialogsShowTheToolkitsTextsBesideTheirOwn)
{
    const struct {
        qint64 language;
        const char *openTitle, *lookIn, *openButton;
        const char *saveTitle, *prompt, *saveButton, *cancel;
    } cases[] = {
        {0, "Open *.cs2 / *.json", "Look in:", "&Open", "Saving data as new file",
         "Enter a new name/path for saving the data", "&Save", "Cancel"},
        {2, "Öffne *.cs2 / *.json", "Suchen in:", "&Öffnen", "Daten sichern unter neuem Namen",
         "Geben Sie einen neuen Pfad/Namen an zum Sichern der Daten", "S&peichern", "Abbrechen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        appMenuCommands().SetLanguage(c.language);
        files().openFileDialogHook = nullptr;
        const QStringList open = shownBy([] { files().OpenFile(QString()); }, QFileDialog::LookIn);
        ASSERT_EQ(open.size(), 4);
        EXPECT_EQ(open[0], QString::fromUtf8(c.openTitle));
        EXPECT_EQ(open[1], QString::fromUtf8(c.lookIn));
        EXPECT_EQ(open[2], QString::fromUtf8(c.openButton));

        files().OpenFile(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")));
        WindowMetaInfos* table = WindowMetaInfos::AllWindows().value(0);
        ASSERT_TRUE(table);
        files().saveAsDialogHook = nullptr;
        const QStringList save = shownBy([table] { table->_FileSaveAs_Action(); }, QFileDialog::FileName);
        ASSERT_EQ(save.size(), 4);
        EXPECT_EQ(save[0], QString::fromUtf8(c.saveTitle));
        EXPECT_EQ(save[1], QString::fromUtf8(c.prompt));
        EXPECT_EQ(save[2], QString::fromUtf8(c.saveButton));
        EXPECT_EQ(save[3], QString::fromUtf8(c.cancel));
        testsupport::closeTableWindows();
    }
}

// Every file dialog of the program comes up on a 1024 x 768 screen showing Qt's translated labels
// and the program's own prompt and file types whole, in every language, and fits that screen; the
// name field keeps room for a path whatever room the labels in front of it take.
TEST_F(ToolkitTextsTest, TheProgramsFileDialogsShowEveryTextWholeInEveryLanguage)
{
    // What the name field of Save As had, with these fonts, before Qt's labels came translated.
    constexpr int kNameFieldBefore = 449;
    QScreen* medium = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        medium = s->name() == QLatin1String("medium") ? s : medium;
    ASSERT_TRUE(medium);
    const QRect room = medium->availableGeometry();
    ASSERT_EQ(room.size(), QSize(1024, 768));
    // The open dialogs have no parent: they come up where the pointer is.
    const QPoint pointerWas = QCursor::pos();
    QCursor::setPos(room.center());
    files().OpenFile(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")));
    WindowMetaInfos* table = WindowMetaInfos::AllWindows().value(0);
    ASSERT_TRUE(table);
    WindowJSONtree* json = jsonviewer::ShowDocument(QStringLiteral("[1]"), QStringLiteral("devs.json"));
    ASSERT_TRUE(json);
    for (QWidget* w : {static_cast<QWidget*>(table), static_cast<QWidget*>(json)})
        w->move(room.topLeft() + QPoint(40, 40));
    files().openFileDialogHook = nullptr;
    files().openFolderDialogHook = nullptr;
    files().saveAsDialogHook = nullptr;
    const struct {
        const char* name;
        std::function<void()> open;
    } dialogs[] = {
        {"File > Open", [] { files().OpenFile(QString()); }},
        {"File > Open folder", [] { files()._FileOpenFolder_Action(); }},
        {"table editor, Save As", [table] { table->_FileSaveAs_Action(); }},
        {"JSON viewer, Save As", [json] { json->SaveAsAktion(); }},
    };
    for (const menus::LanguageItem& language : menus::languageItems()) {
        appMenuCommands().SetLanguage(language.language);
        for (const auto& d : dialogs) {
            SCOPED_TRACE(std::string(language.caption) + ", " + d.name);
            QStringList cut;
            QRect frame;
            int nameField = 0;
            ASSERT_TRUE(testsupport::answerFileDialog(d.open, [&](QFileDialog& dialog) {
                cut = testsupport::cutTextsOf(dialog);
                frame = dialog.frameGeometry();
                if (const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    nameField = field->width();
                dialog.reject();
            }));
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
            EXPECT_GE(nameField, kNameFieldBefore);
            EXPECT_TRUE(room.contains(frame)) << testsupport::rectText(frame);
        }
    }
    QCursor::setPos(pointerWas);
    delete json;
    testsupport::closeTableWindows();
}

// Qt's translation reaches none of the program's own texts: with the windows open, each of them
// relabelled in the program's language with Qt's translation of it in force shows the very texts
// it shows with Qt's English.
TEST_F(ToolkitTextsTest, TheToolkitsTranslationChangesNoneOfTheProgramsTexts)
{
    testsupport::RecordingChannel channel;  // the mfx and loco windows ask the station on opening
    for (const char* command :
         {"CommunicateSetupMenuitem", "PreferencesMenuItem", "HelpMenuGeneralHelp", "HelpMenuGeneralM4CV",
          "CommunicateProtocolMenuItem", "CommunicateCommandsendMenuItem", "CommunicateKeyboardMM2",
          "CommunicateKeyboardDCC", "CommunicateMemoryRoutes", "CommunicateCS2Specials", "CommunicateCS2Hash",
          "CommunicateCS2MfxCVProg", "HelpMenuLongAdr", "HelpMenuCV29", "HelpMenuHexToDec", "ExtrasStoppuhr"})
        ASSERT_TRUE(menus::dispatch(nullptr, QString::fromLatin1(command))) << command;
    files().OpenFile(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")));
    ASSERT_FALSE(WindowMetaInfos::AllWindows().isEmpty());
    ASSERT_TRUE(jsonviewer::ShowDocument(QStringLiteral("{\"devs\": [1, 2]}"), QStringLiteral("devs.json")));
    ASSERT_TRUE(loco::NeuesControlLocoFenster());
    const auto shown = [] {
        QStringList out;
        for (WindowMetaInfos* table : WindowMetaInfos::AllWindows())
            table->Event_Activate();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->inherits("QMenu"))
                out << textsShownBy(w);
        return out;
    };
    for (qint64 language : {2, 11}) {
        SCOPED_TRACE(language);
        appMenuCommands().SetLanguage(language);
        ASSERT_FALSE(toolkittexts::inForce().isEmpty());
        const QStringList withTranslation = shown();
        toolkittexts::use(QString());
        appMenuCommands().AdjustMenusToLanguage();
        const QStringList withEnglish = shown();
        EXPECT_GT(withEnglish.size(), 200);
        ASSERT_EQ(withTranslation.size(), withEnglish.size());
        for (qsizetype i = 0; i < withEnglish.size(); ++i)
            EXPECT_EQ(withTranslation.at(i), withEnglish.at(i));
    }
}
