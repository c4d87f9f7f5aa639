/*
 * Gives each test a temporary folder and a string that stands in for the clipboard, and reaches
 * the program through hooks on the shared files() and helpers() objects. SetUp installs those
 * hooks and TearDown takes them out again. In between, open() puts a fixture into the folder and
 * returns a window, which the free functions edit and read back as plain lists and bytes.
 */
#pragma once

// What the table editor window's tests share: a window on a copy of a fixture file, in a
// temporary folder, with the clipboard and the save dialog answered by the test.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingChannel.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "controls/PopupMenu.h"
#include "menus/MenuBars.h"
#include "menus/MenuRegistry.h"
#include "platform/ListBoxModel.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationTable.h"

namespace metainfostest {

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields a marker text, so it is not mistaken for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline QStringList headings(const ListBox* list)
{
    QStringList out;
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        out << list->Heading(c);
    return out;
}

// An in-place edit as the list's editor completes it.
inline void commit(ListBox* list, qint64 row, qint64 c, const QString& text)
{
    list->model()->setData(list->model()->index(int(row), int(c)), text, Qt::EditRole);
}

inline bool enabled(const char* item)
{
    const MenuItem* i = MenuBarMetaInfos::instance().Find(QString::fromLatin1(item));
    // An unknown item also gives false, so false alone does not show that the item exists.
    return i && i->Enabled;
}

// Positions in the result are row numbers, so indexOf on it gives a row, or -1 where no cell
// matches.
inline QStringList column(const ListBox* list, qint64 c)
{
    QStringList out;
    for (qint64 r = 0; r < list->ListCount(); ++r)
        out << list->Cell(r, c);
    return out;
}

class WindowMetaInfosTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        testsupport::clearShown();
        files().stationTables.clear();
        WindowMetaInfos::InstallAsTableWindow();
        files().saveAsDialogHook = [this](const QString& name, const QString&) { return dir.filePath(name); };
        helpers().clipboardSetHook = [this](const QString& t) { clipboard = t; };
        helpers().clipboardTextHook = [this] { return clipboard; };
    }
    void TearDown() override
    {
        testsupport::closeTableWindows();
        // The hooks set in SetUp capture this fixture, so they must not outlast it.
        files().saveAsDialogHook = nullptr;
        helpers().clipboardSetHook = nullptr;
        helpers().clipboardTextHook = nullptr;
        files().stationTableShownHook = nullptr;
        WindowYesNoCancel::answerHook = nullptr;
        metainfos::registry() = metainfos::Registry();
    }
    // Opens a copy of a fixture from the temporary folder, so saving never touches the fixture.
    WindowMetaInfos* open(const QString& fixture)
    {
        const QString path = dir.filePath(fixture);
        // QFile::copy does not overwrite, so opening the same fixture twice in one test needs the
        // earlier copy gone.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/") + fixture), path));
        files().OpenFile(path);
        const auto windows = WindowMetaInfos::AllWindows();
        EXPECT_FALSE(windows.isEmpty());
        // EXPECT_FALSE lets the code run on and last() needs a non-empty list, hence the null,
        // which callers check.
        return windows.isEmpty() ? nullptr : windows.last();
    }
    QTemporaryDir dir;
    QString clipboard;
};

}  // namespace metainfostest
