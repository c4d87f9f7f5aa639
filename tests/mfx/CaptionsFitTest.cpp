#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "CaptionCheck.h"
#include "DrawnText.h"
#include "MfxStationFixture.h"
#include "common/Settings.h"
#include "menus/MenuRegistry.h"
#include "shell/AppMenus.h"

namespace {

// Buttons, fields, popups and sliders that run past the edge of the group box holding them: the
// box cuts them off even where their caption still shows whole.
QStringList controlsPastTheirGroup(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* group = qobject_cast<QGroupBox*>(w->parentWidget());
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w);
        if (!group || !control || !w->isVisibleTo(window) || w->width() <= 0)
            continue;
        if (!group->rect().adjusted(0, 0, 1, 1).contains(w->geometry()))
            out << QStringLiteral("%1 runs past the edge of %2").arg(w->objectName(), group->objectName());
    }
    return out;
}

// The faults of testsupport::clippedCaptions but for captions drawn shortened with an ellipsis,
// or drawn smaller, that show whole in their tooltip, as a zoom shows what no longer fits its
// place.
QStringList cutWithoutEllipsis(QWidget* window, const QStringList& clipped)
{
    QStringList out;
    for (const QString& fault : clipped) {
        // "<window> <control> "<caption>": needs ..."
        const QString name = fault.section(QLatin1Char(' '), 1, 1);
        const QString caption = fault.section(QLatin1Char('"'), 1, -2);
        QWidget* control = name.isEmpty() ? nullptr : window->findChild<QWidget*>(name);
        QString whole = caption;
        whole.remove(QLatin1Char('&'));
        if (!control || !(drawnShortenedWithTooltip(control, whole) || drawnSmallerWithTooltip(control, whole)))
            out << fault;
    }
    return out;
}

// The window on a decoder whose structure was read, so that every area the decoder has is on
// show with the captions its values give.
class MfxCaptionsFit : public MfxStationFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        language = settings().gLanguage;
        MfxStationFixture::SetUp();
    }
    void TearDown() override
    {
        appMenuCommands().SetLanguage(language);
        MfxStationFixture::TearDown();
    }

    qint64 language = 0;
};

}

// Every page, in every language the program speaks, at the window's own size and with the text
// raised twice: no caption is cut in height, shrunk below the floor, or covered by a control
// beside it, and no control runs past its group's edge. At the default size no caption is cut
// in width either; with the text raised, one that no longer fits its place ends in an ellipsis
// and shows whole in its tooltip.
TEST_P(MfxCaptionsFit, EveryPageShowsEveryCaptionWholeInEveryLanguage)
{
    loadDecoder(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    w = mfx::NewMfxProgrammingWindow();
    // Its first activation gives the captions of the language.
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w, 2000);
    QCoreApplication::processEvents();
    // As the window first shows, before anything else changes its captions.
    const QStringList first = testsupport::layoutFaults(w) + testsupport::cutHeadings(w) + controlsPastTheirGroup(w);
    EXPECT_TRUE(first.isEmpty()) << "on first show:\n" << first.join(QLatin1Char('\n')).toStdString();
    w->transfer().beep = [] {};
    w->SetLocalID(decoder.address);
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));

    const auto zoomIn = [&] { w->UnifiedCMMAction(w->menuCaption(QStringLiteral("ViewZoomIn"))); };
    for (int raised : {0, 2}) {
        w->UnifiedCMMAction(w->menuCaption(QStringLiteral("ViewZoomDefault")));
        for (int i = 0; i < raised; ++i)
            zoomIn();
        for (qint64 l : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
            appMenuCommands().SetLanguage(l);
            menus::relabel(w);
            for (int page = 0; page < mfx::kPageCount; ++page) {
                w->showPage(mfx::pageAt(page));
                QCoreApplication::processEvents();
                const QStringList clipped = testsupport::clippedCaptions(w);
                const QStringList faults = (raised == 0 ? clipped : cutWithoutEllipsis(w, clipped)) +
                                           testsupport::cutCaptionLines(w) + testsupport::overlappingControls(w) +
                                           testsupport::shrunkCaptions(w) + testsupport::frozenWidgets(w) +
                                           testsupport::cutHeadings(w) + controlsPastTheirGroup(w);
                EXPECT_TRUE(faults.isEmpty()) << "text raised " << raised << " times, language " << l << ", page "
                                              << page << ":\n"
                                              << faults.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Decoders, MfxCaptionsFit, ::testing::Values("loco-decoder.json", "legacy-misc-decoder.json"));
