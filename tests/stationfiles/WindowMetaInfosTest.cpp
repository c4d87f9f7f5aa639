#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/App.h"
#include "app/YesNoCancelDialog.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "stationfiles/StationTable.h"
#include "stationfiles/WindowMetaInfos.h"

namespace {
[[maybe_unused]] QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList headings(const ListBox* list)
{
    QStringList out;
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        out << list->Heading(c);
    return out;
}

QStringList column(const ListBox* list, qint64 c)
{
    QStringList out;
    for (qint64 r = 0; r < list->ListCount(); ++r)
        out << list->Cell(r, c);
    return out;
}

class WindowMetaInfosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::clearShown();
        app().stationTables.clear();
        WindowMetaInfos::InstallAsTableWindow();
        app().saveAsDialogHook = [this](const QString& name, const QString&) { return dir.filePath(name); };
        app().clipboardSetHook = [this](const QString& t) { clipboard = t; };
        app().clipboardTextHook = [this] { return clipboard; };
    }
    void TearDown() override
    {
        for (WindowMetaInfos* w : WindowMetaInfos::AllWindows())
            delete w;
        app().stationTables.clear();
        app().saveAsDialogHook = nullptr;
        app().clipboardSetHook = nullptr;
        app().clipboardTextHook = nullptr;
        app().stationTableShownHook = nullptr;
        WindowMetaInfos::pickerHook = nullptr;
        WindowYesNoCancel::answerHook = nullptr;
        metainfos::registry() = metainfos::Registry();
        app().gLanguage = 0;
    }
    // Opens a copy of a fixture from the temporary folder, so saving never touches the fixture.
    WindowMetaInfos* open(const QString& fixture)
    {
        const QString path = dir.filePath(fixture);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/") + fixture), path));
        app().OpenFile(path);
        const auto windows = WindowMetaInfos::AllWindows();
        EXPECT_FALSE(windows.isEmpty());
        return windows.isEmpty() ? nullptr : windows.last();
    }
    QTemporaryDir dir;
    QString clipboard;
};
}

TEST_F(WindowMetaInfosTest, OpeningAFileShowsHeadingsRowsAndSubEntries)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    qDebug() << w->windowTitle() << headings(w->ListBox1) << column(w->ListBox1, 0) << w->StaticTextSub[0]->text()
             << headings(w->ListBoxSub[0]) << w->VisibleSubLists();
    w->ListBox1->SetListIndex(0);
    qDebug() << column(w->ListBoxSub[0], 0) << column(w->ListBoxSub[0], 1);
}
