/*
 * Builds a page with one group box per sound value and keeps it in step with the value object `v`.
 * Typing, slider moves, the count box and the check boxes each change `v` first and then call
 * render(), which copies the whole of `v` back into the controls. The read and write buttons pass
 * what `v` returns to act(). Bytes that were read come in through take(), which changes only `v`
 * and draws nothing itself. The constructor must create each control before its closing render(),
 * because render() uses them without testing, apart from the sliders.
 */
#include "mfx/areas/SoundPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/SmallAreaControls.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxStructureRead.h"

using namespace mfxareas;

namespace {

constexpr int kPitch = 58;
// The announcement group has a second line for its check boxes: beside the count they would not
// fit the value column in most languages.
constexpr int kAnnouncementExtra = 24;

// Without extras, group 1 starts at y 5 + 58 = 63 and is 58 - 6 = 52 high, which leaves a gap of
// 6. The announcement box is 24 higher, so the groups after it move down by the same 24.
QRect groupRect(int g)
{
    const int extra = g == mfx::SoundValues::kAnnouncement ? kAnnouncementExtra : 0;
    const int below = g > mfx::SoundValues::kAnnouncement ? kAnnouncementExtra : 0;
    return QRect(5, 5 + g * kPitch + below, 650, kPitch - 6 + extra);
}

// The order is the group number. The captions at 1 and 2 are replaced by render(), which picks
// them by `v.dieselCaptions`.
const char* const kLayoutCaptions[mfx::SoundValues::kGroups] = {
    "Volume total", "Geraeuschmodus1", "Geraeuschmodus2", "Speed1", "Speed2", "Random1", "Random2", "Brake",
    "Richtungswechselsound", "Multibahnhofansage", "Status Multibahnhofsansage", "Synchronisation Pantograph",
    "Synchronisation Last", "Bandbreite Bremssound", "Auslaufkorrektur",
};

}

SoundPanel::SoundPanel(MfxAreaHost& host, QWidget* parent) : MfxValuesPanel(host, parent, host.core().model)
{
    using mfx::SoundValues;
    for (int g = 0; g < SoundValues::kGroups; ++g) {
        QGroupBox* box = groupBox(this, "GroupBoxSound", g, QString::fromLatin1(kLayoutCaptions[g]), groupRect(g));
        GroupBoxSound[size_t(g)] = box;
        if (SoundValues::hasSlider(g)) {
            QSlider* s = slider(box, "SliderSoundCV", g, SoundValues::sliderMaximum(g), QRect(10, 22, 372, 22));
            SliderSoundCV[size_t(g)] = s;
            connect(s, &QSlider::valueChanged, this, [this, g](int value) {
                v.sliderMoved(g, value);
                render();
            });
        }
        QLineEdit* f = field(box, "EditFieldSoundCV", g, QRect(390, 20, 55, 24));
        EditFieldSoundCV[size_t(g)] = f;
        connect(f, &QLineEdit::textEdited, this, [this, g](const QString& text) {
            v.fieldEdited(g, text);
            render();
        });
        CVReadPushButton* r = readButton(box, "PushButtonSoundReadCV", g, QRect(452, 19, 94, 26));
        PushButtonSoundReadCV[size_t(g)] = r;
        // When readMayGo() refuses, `v` is not told of the press at all. Writes do not ask it.
        connect(r, &QPushButton::clicked, this, [this, g] {
            if (readMayGo())
                act(v.readPressed(g));
        });
        CVWritePushButton* w = writeButton(box, "PushButtonSoundWriteCV", g, QRect(550, 19, 94, 26));
        PushButtonSoundWriteCV[size_t(g)] = w;
        connect(w, &QPushButton::clicked, this, [this, g] { act(v.writePressed(g)); });
        // The button is hidden, not left out, so render() can hand a pointer to showArm() for this
        // group too.
        if (g == SoundValues::kStatus)
            w->setVisible(false);
    }

    QGroupBox* announce = GroupBoxSound[SoundValues::kAnnouncement];
    StaticTextSoundCVMultiAnzahl = label(announce, QStringLiteral("StaticTextSoundCVMultiAnzahl"), QStringLiteral("Anzahl:"),
                                         QRect(10, 22, 50, 22));
    PopupMenuSoundCVMultiAnzahl = new QComboBox(announce);
    PopupMenuSoundCVMultiAnzahl->setObjectName(QStringLiteral("PopupMenuSoundCVMultiAnzahl"));
    PopupMenuSoundCVMultiAnzahl->setGeometry(60, 20, 52, 24);
    for (int n = 0; n < 16; ++n)
        PopupMenuSoundCVMultiAnzahl->addItem(QString::number(n));
    // Row and count are the same number here, 0 to 15. `activated` comes only from a choice by the
    // user, so setting the row from render() does not lead back here.
    connect(PopupMenuSoundCVMultiAnzahl, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        v.announcementCountChosen(row);
        render();
    });
    const char* const boxCaptions[3] = {"Kehre", "Lokrichtung", "Reihenfolge"};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(boxCaptions[i]), announce);
        c->setObjectName(elementName("CheckBoxSoundCVMultiBahnhof", i));
        // The boxes start at x 10, 220 and 430; the last ends at 636, inside the 650 wide group,
        // on the line below the count.
        c->setGeometry(10 + 210 * i, 22 + kAnnouncementExtra, 206, 22);
        CheckBoxSoundCVMultiBahnhof[size_t(i)] = c;
        connect(c, &QCheckBox::clicked, this, [this, i](bool checked) {
            v.announcementBoxClicked(i, checked);
            render();
        });
    }
    render();
}

QRect SoundPanel::pageGeometry() const
{
    // Must grow with groupRect(): with 15 groups the height is 5 + 870 + 24 = 899.
    return QRect(0, 0, 660, 5 + mfx::SoundValues::kGroups * kPitch + kAnnouncementExtra);
}

void SoundPanel::render()
{
    using mfx::SoundValues;
    for (int g = 0; g < SoundValues::kGroups; ++g) {
        const size_t i = size_t(g);
        const mfx::ButtonArm& a = v.button[i];
        GroupBoxSound[i]->setEnabled(a.enabled);
        showArm(PushButtonSoundReadCV[i], PushButtonSoundWriteCV[i], a);
        showValue(EditFieldSoundCV[i], v.field[i]);
        // Groups without a slider keep the null pointer from the array's initialisation.
        if (QSlider* s = SliderSoundCV[i]) {
            showValue(s, v.slider[i]);
            s->setToolTip(v.field[i]);
        }
    }
    GroupBoxSound[1]->setTitle(mfx::phrase(v.dieselCaptions ? "LanguageTextSndModeDieselFS1" : "LanguageTextSndModeSteamFS1"));
    GroupBoxSound[2]->setTitle(mfx::phrase(v.dieselCaptions ? "LanguageTextSndModeDieselFS2" : "LanguageTextSndModeSteamFS2"));
    showValue(PopupMenuSoundCVMultiAnzahl, v.announcementCount);
    for (int i = 0; i < 3; ++i)
        showValue(CheckBoxSoundCVMultiBahnhof[size_t(i)], v.announcementBox[size_t(i)]);
}

bool SoundPanel::take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Sound)
        return false;
    v.byteRead(cv, index, value);
    return true;
}

// render() fetches the two mode titles anew, so the language number itself is not needed.
void SoundPanel::relabel(qint64)
{
    render();
}

QStringList SoundPanel::copyLines() const
{
    QStringList lines;
    // Disabled groups are left out. The text comes from the field as shown, giving lines such as
    // "Brake = 12".
    for (int g = 0; g < mfx::SoundValues::kGroups; ++g)
        if (v.button[size_t(g)].enabled)
            lines << GroupBoxSound[size_t(g)]->title() + QStringLiteral(" = ") + EditFieldSoundCV[size_t(g)]->text();
    return lines;
}
