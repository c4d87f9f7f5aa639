#pragma once
#include <QLineEdit>
#include <QTest>

#include "MfxStationFixture.h"
#include "controls/ListBoxExt.h"
#include "mfx/window/WindowMfxProgramming.h"

// The mfx window over the loopback station with a simulated decoder, its address typed in.
class MfxWindowOnStation : public MfxStationFixture {
protected:
    void openOn(const char* image)
    {
        loadDecoder(image);
        ASSERT_FALSE(HasFatalFailure());
        w = mfx::NewMfxProgrammingWindow();
        w->transfer().beep = [] {};
        w->SetLocalID(decoder.address);
    }
    // The identification read, pressed as the user does, to its end.
    void readStructure()
    {
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().busyVisible; }, 5000));
        settle();
    }
    void settle() { testsupport::waitUntil([] { return false; }, 20); }
};

// The mfx window whose decoder's structure has been read: what the pages show, what the user
// changes in them and what the decoder then holds.
class MappingAndOutputsPages : public MfxWindowOnStation {
protected:
    // Opens the window on the decoder of `image` and reads its structure.
    void readDecoder(const char* image)
    {
        openOn(image);
        ASSERT_FALSE(HasFatalFailure());
        readStructure();
    }
    // Types into a cell as the user does: the cell's editor, then Return.
    static void type(ListBoxExt* list, qint64 row, qint64 column, const QString& text)
    {
        list->EditCell(row, column);
        auto* editor = list->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QStringList writes() const { return decoder.requests.filter(QStringLiteral("write ")); }

    // The mark a row shows as drawn: the pencil reads green, the upload arrow red.
    enum class Mark { None, Changed, Uploading };
    static Mark markAt(ListBoxExt* list, qint64 row)
    {
        // As the user looks at it: scrolled to.
        list->ScrollToRow(row);
        list->viewport()->update();
        const QRect cell = list->visualRect(list->model()->index(int(row), 0));
        const int side = qMin(cell.height() - 2, 16);
        const QPoint centre(cell.left() + 2 + side / 2, cell.top() + (cell.height() - side) / 2 + side / 2);
        const QRgb c = list->viewport()->grab().toImage().pixel(centre);
        if (qGreen(c) > 0x80 && qRed(c) < 0x60 && qBlue(c) < 0x60)
            return Mark::Changed;
        if (qRed(c) > 0xA0 && qGreen(c) < 0x60 && qBlue(c) < 0x60)
            return Mark::Uploading;
        return Mark::None;
    }
    // Whether a cell is drawn with the hatch of a row that holds nothing read from the decoder.
    static bool hatched(ListBoxExt* list, qint64 row, qint64 column)
    {
        list->ScrollToRow(row);
        const QRect cell = list->visualRect(list->model()->index(int(row), int(column)));
        const QImage picture = list->viewport()->grab(cell).toImage();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == qRgb(0xA0, 0xA0, 0xA0))
                    return true;
        return false;
    }
};
