#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "TestSupport.h"
#include "common/FileDialog.h"

namespace {
struct Shown {
    QRect room, frame;
    QStringList cut;
    int nameField = 0;
    int promptHeight = 0;
};

// A file dialog offering `filter`, its name field prompted by `prompt` when that is not empty, as
// it comes up over a window on the screen named `screenName`.
Shown showOn(const char* screenName, const QString& filter, const QString& prompt = QString())
{
    Shown shown;
    QScreen* screen = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        screen = s->name() == QLatin1String(screenName) ? s : screen;
    if (!screen) {
        ADD_FAILURE() << "no screen " << screenName;
        return shown;
    }
    shown.room = screen->availableGeometry();
    QWidget parent;
    parent.setGeometry(QRect(shown.room.topLeft() + QPoint(60, 60), QSize(300, 200)));
    parent.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    FileDialog dialog(&parent, QStringLiteral("Open"), QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!prompt.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, prompt);
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    shown.frame = dialog.frameGeometry();
    shown.cut = testsupport::cutTextsOf(dialog);
    if (const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        shown.nameField = field->width();
    if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel")))
        shown.promptHeight = label->height();
    dialog.close();
    return shown;
}
}  // namespace

// A file type far wider than the name field's room widens the dialog as it comes up until the
// type shows whole. On a screen too narrow for that the dialog stays on the screen, and only the
// type list gives up room: the labels and buttons still show whole.
TEST(FileDialog, GrowsForItsWidestFileTypeAsFarAsTheScreenAllows)
{
    const QString wide = QStringLiteral(
        "Backups of every station of the club's layout, each module's locos, tracks, turntables and "
        "signals kept as the station wrote them (*.cs2 *.CS2);;Any file (*)");
    const Shown large = showOn("large", wide);
    EXPECT_TRUE(large.room.contains(large.frame)) << testsupport::rectText(large.frame);
    EXPECT_TRUE(large.cut.isEmpty()) << large.cut.join(QStringLiteral(", ")).toStdString();

    const Shown small = showOn("small", wide);
    EXPECT_TRUE(small.room.contains(small.frame)) << testsupport::rectText(small.frame);
    ASSERT_EQ(small.cut.size(), 1) << small.cut.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(small.cut.first().startsWith(QStringLiteral("type Backups"))) << small.cut.first().toStdString();
}

// A prompt too long for the screen beside a name field with room for a path breaks into lines:
// the field keeps the room it has on a large screen, and every text still shows whole.
TEST(FileDialog, APromptTooLongForTheScreenBreaksIntoLinesBeforeTheNameFieldGivesUpRoom)
{
    const QString filter = QStringLiteral("special/CS2 (*.CS2 *.cs2);;any file (*)");
    const QString prompt =
        QStringLiteral("JSON: Veuillez donner un nouveau nom de fichier pour sauver des données et leurs copies");
    const Shown large = showOn("large", filter, prompt);
    const Shown small = showOn("small", filter, prompt);
    for (const Shown* s : {&large, &small}) {
        EXPECT_TRUE(s->room.contains(s->frame)) << testsupport::rectText(s->frame);
        EXPECT_TRUE(s->cut.isEmpty()) << s->cut.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_GT(large.frame.width(), small.room.width());
    EXPECT_GT(small.promptHeight, large.promptHeight);
    EXPECT_EQ(small.nameField, large.nameField);
}
