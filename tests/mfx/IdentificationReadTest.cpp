#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "MfxStationFixture.h"
#include "controls/ListBoxExt.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "controls/funcmap/FuncMapListBox.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "mfx/areas/FuncMappingPanel.h"

namespace {

// The identification read in the real window, over UDP to the loopback station and its
// simulated decoders.
class IdentificationRead : public MfxStationFixture {
protected:
    // Starts the read of the decoder at `address` as a loco (0) or signal (1) decoder.
    void startRead(qint64 address, int locoOrSignal)
    {
        w->SetLocalID(address);
        QTest::mouseClick(w->RadioButtonM4RootReadLocoOrSignal[size_t(locoOrSignal)], Qt::LeftButton);
        // As the user sees it: the end of the last read reaches the button a turn later.
        ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }));
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    }
    // The read of `address` to its end, and its last answers in.
    bool read(qint64 address, int locoOrSignal)
    {
        startRead(address, locoOrSignal);
        return !HasFatalFailure() && testsupport::waitUntil([&] { return w && !w->core().thisReadingIsPending; }, 20000)
               && testsupport::waitUntil([&] { return w && !w->core().busyVisible; }, 5000);
    }
    // Every structure list and mapping grid of the window as text, a line per row, and whether
    // the mapping page's buttons are armed.
    QString structure() const
    {
        QList<QPair<QString, ListBox*>> lists = {{"root elements", w->ListboxM4RootElements},
                                                 {"group offsets", w->ListboxM4RootGroupOffsets}};
        for (int t = 0; t < mfx::kBlockKinds; ++t)
            lists.append({QStringLiteral("directory %1").arg(t), w->ListboxM4Directory[size_t(t)]});
        const FuncMappingPanel* mapping = w->area<FuncMappingPanel>();
        lists.append({QStringLiteral("functions"), mapping->ListboxFuncBasic});
        lists.append({QStringLiteral("mapping 16"), mapping->ListboxFuncMapping16});
        lists.append({QStringLiteral("mapping 64"), mapping->ListboxFuncMapping64});
        QString text;
        for (const auto& [name, list] : lists) {
            text += name + QLatin1Char(':');
            for (qint64 r = 0; r < list->ListCount(); ++r) {
                QStringList cells;
                for (qint64 c = 0; c < list->ColumnCount(); ++c)
                    cells << list->Cell(r, c);
                text += QLatin1String("\n  ") + cells.join(QLatin1String(" | "));
            }
            text += QLatin1Char('\n');
        }
        for (const QPushButton* b : {mapping->PushButtonMappingReadAllCVs, mapping->PushButtonMappingWriteSelectedCVs,
                                     mapping->PushButtonMappingReadIconCVs})
            text += QStringLiteral("%1: %2\n").arg(b->objectName(), b->isEnabled() ? "on" : "off");
        return text;
    }
};

// A loco decoder read first, then an accessory decoder in the same window: the second read finds
// what a read in a window of its own finds, and asks the accessory decoder the same, none of the
// loco's function icons among it.
TEST_F(IdentificationRead, ASecondDecoderInTheSameWindowIsReadAsInAFreshWindow)
{
    loadDecoder("loco-decoder.json");
    SimMfxDecoder accessory;
    ASSERT_TRUE(accessory.loadImage(testsupport::fixturePath(QStringLiteral("mfx/accessory-decoder.json"))));
    accessory.attach(sim);

    w = mfx::NewMfxProgrammingWindow();
    ASSERT_TRUE(read(accessory.address, 1));
    ASSERT_GT(w->ListboxM4Directory[mfx::kBlockSignal]->ListCount(), 0);
    const QStringList freshRequests = accessory.requests;
    const QString freshStructure = structure();
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = mfx::NewMfxProgrammingWindow();
    ASSERT_TRUE(read(decoder.address, 0));
    EXPECT_EQ(w->ListboxM4Directory[mfx::kBlockMotor]->ListCount(), 6);
    EXPECT_GT(w->area<FuncMappingPanel>()->ListboxFuncBasic->ListCount(), 0);
    ASSERT_TRUE(w->core().readBox[mfx::MfxStructureRead::kClearValuesOnNewSearch]);
    accessory.requests.clear();
    ASSERT_TRUE(read(accessory.address, 1));
    EXPECT_EQ(accessory.requests.join(QLatin1Char('\n')).toStdString(),
              freshRequests.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(structure().toStdString(), freshStructure.toStdString());
}

}
