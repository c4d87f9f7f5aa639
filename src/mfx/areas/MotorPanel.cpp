/*
 * Shows the motor groups of the decoder, one group box each, and keeps them in step with the
 * values member v. User input goes into v and render() then copies all of v to the controls;
 * router bytes, arming calls and clearing follow the same path through areaValue(), arm() and
 * clear(). Read and write presses yield effects, which act() hands to the host after showing the
 * new state. The group number g indexes the boxes, fields, buttons and sliders as well as the
 * arrays in v, so these must stay in the same order. The constructor has to build the widgets
 * before it connects and renders them.
 */
#include "mfx/areas/MotorPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ControlFactory.h"
#include "mfx/core/MfxStructureRead.h"

using controls::place;
using mfx::MotorValues;

namespace {
// The columns fit the box without overlapping: the field spans 396 to 460, the read button 466 to
// 556 and the write button 560 to 650, within a width of 656.
constexpr int kBoxWidth = 656;
constexpr int kBoxHeight = 48;
// Check boxes stand on rows of their own under the value row, where their captions have the
// group's whole width: direction, braking way, the byte order of the gear value, and the brake
// group's two rows.
constexpr int kTallBoxHeight = 72;
// The second check box row starts at kRowY + 48 = 68 and is 22 high, so it ends at 90, inside
// these 96.
constexpr int kBrakeBoxHeight = 96;
constexpr int kGap = 4;
constexpr int kRowY = 20;
constexpr int kFieldX = 396;
constexpr int kReadX = 466;
constexpr int kWriteX = 560;

QString element(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The indexed name is set after place(), which gets the bare one, so the object name ends up as,
// for example, "EditFieldMotorCV(5)".
template <class W>
W* named(W* w, const char* name, int i, const QRect& r)
{
    place(w, name, r);
    w->setObjectName(element(name, i));
    return w;
}

// build() and pageGeometry() both take their heights from here; a group that needs another row of
// controls must get its height in this function so that stacking and page size agree.
int boxHeight(int g)
{
    if (g == 22)
        return kBrakeBoxHeight;
    return g == 21 || g == 24 || g == 29 ? kTallBoxHeight : kBoxHeight;
}
}

// connectControls() and render() dereference the widgets that build() creates, so the order is
// fixed.
MotorPanel::MotorPanel(MfxAreaHost& host, QWidget* parent) : MfxAreaPanel(host, parent)
{
    setObjectName(QStringLiteral("MotorPanel"));
    build();
    connectControls();
    render();
}

// Adds up the same heights and gaps as build() without needing the widgets: an ordinary group
// takes 48 + 4 = 52, a tall one 76 and the brake group 100.
QRect MotorPanel::pageGeometry() const
{
    int height = 0;
    for (int g = 0; g < mfx::kMotorGroups; ++g)
        height += boxHeight(g) + kGap;
    return QRect(0, 0, 660, height);
}

void MotorPanel::build()
{
    int y = 0;
    for (int g = 0; g < mfx::kMotorGroups; ++g) {
        auto* box = named(new QGroupBox(QString::fromUtf8(mfx::MotorGroupAt(g).caption), this), "GroupBoxMotor", g,
                          QRect(2, y, kBoxWidth, boxHeight(g)));
        // Disabling a group box also disables everything in it. render() later sets the state from
        // v.groupEnabled.
        box->setEnabled(false);
        GroupBoxMotor[size_t(g)] = box;
        y += boxHeight(g) + kGap;

        EditFieldMotorCV[size_t(g)] = named(new QLineEdit(box), "EditFieldMotorCV", g, QRect(kFieldX, kRowY, 64, 22));
        auto* read = named(new CVReadPushButton(box), "PushButtonMotorReadCV", g, QRect(kReadX, kRowY - 1, 90, 24));
        read->setText(QStringLiteral("Read CV"));
        // Both buttons start unarmed with known values, which matters because render() calls
        // SetToM4CV only when something differs from what the button holds.
        read->SetToM4CV(-1, 0, 0, false);
        PushButtonMotorReadCV[size_t(g)] = read;
        auto* write = named(new CVWritePushButton(box), "PushButtonMotorWriteCV", g, QRect(kWriteX, kRowY - 1, 90, 24));
        write->setText(QStringLiteral("Write CV"));
        write->SetToM4CV(-1, 0, 0, false);
        PushButtonMotorWriteCV[size_t(g)] = write;

        // Groups without a slider are skipped, which is why connectControls() and render() test
        // the pointer before using it.
        if (mfx::MotorHasSlider(g)) {
            auto* s = named(new QSlider(Qt::Horizontal, box), "SliderMotorCV", g, QRect(8, kRowY, 292, 22));
            s->setRange(0, mfx::MotorSliderMaximum(g));
            s->setSingleStep(1);
            s->setPageStep(20);
            // With tracking on, valueChanged comes during the drag and not only on release, so the
            // field follows the handle.
            s->setTracking(true);
            SliderMotorCV[size_t(g)] = s;
        }
    }
    // The PWM group shows its word in the label only; its field is never on view.
    EditFieldMotorCV[20]->hide();

    // Places a label between the slider, which ends at 300, and the field, which starts at 396.
    // Only the labels of groups 2 and 3 are kept in members, because render() changes their text;
    // the others stay fixed.
    auto unit = [](QWidget* box, const char* name, const QString& text) {
        return place(new QLabel(text, box), name, 306, kRowY, 86, 22);
    };
    StaticTextExplainMotorCVAcc = unit(GroupBoxMotor[2], "StaticTextExplainMotorCVAcc", v.explainAcc);
    StaticTextExplainMotorCVDec = unit(GroupBoxMotor[3], "StaticTextExplainMotorCVDec", v.explainDec);
    unit(GroupBoxMotor[16], "StaticTextExplainMotorCVEMKMax", QStringLiteral("16 bit"));
    unit(GroupBoxMotor[28], "StaticTextExplainMotorCVRadumfang", QStringLiteral("16 bit"));
    unit(GroupBoxMotor[30], "StaticTextExplainMotorCVBrakeDistanceForward", QStringLiteral("[cm]"));
    unit(GroupBoxMotor[31], "StaticTextExplainMotorCVBrakeDistanceBackward", QStringLiteral("[cm]"));

    PopupMenuMotorCVReglerAnalog = place(new QComboBox(GroupBoxMotor[18]), "PopupMenuMotorCVReglerAnalog", 8, kRowY - 1, 380, 24);
    PopupMenuMotorCVReglerAnalog->addItems(mfx::MotorReglerAnalogRows());
    PopupMenuMotorCVReglerTyp = place(new QComboBox(GroupBoxMotor[19]), "PopupMenuMotorCVReglerTyp", 8, kRowY - 1, 380, 24);
    PopupMenuMotorCVReglerTyp->addItems(mfx::MotorReglerTypRows());
    PopupMenuMotorCVType = place(new QComboBox(GroupBoxMotor[23]), "PopupMenuMotorCVType", 8, kRowY - 1, 380, 24);
    const QStringList typeRows = mfx::MotorTypeRows();
    for (int r = 0; r < typeRows.size(); ++r) {
        // A separator keeps its row number, so rows and codes stay in step, and cannot be chosen.
        if (typeRows[r] == QLatin1String("-"))
            PopupMenuMotorCVType->insertSeparator(r);
        else
            PopupMenuMotorCVType->addItem(typeRows[r]);
    }

    for (int k = 0; k < 2; ++k) {
        auto* r = named(new QRadioButton(v.pwmRadioCaption[size_t(k)], GroupBoxMotor[20]), "RadioButtonMotorCVPWM", k,
                        QRect(8 + 110 * k, kRowY, 104, 22));
        // Neither may be on (no code read yet, or an unknown one).
        r->setAutoExclusive(false);
        RadioButtonMotorCVPWM[size_t(k)] = r;
    }
    StaticTextMotorCVPWM = place(new QLabel(GroupBoxMotor[20]), "StaticTextMotorCVPWM", 236, kRowY, 150, 22);

    CheckBoxMotorCVDirection = place(new QCheckBox(QStringLiteral("reverse direction"), GroupBoxMotor[21]),
                                     "CheckBoxMotorCVDirection", 8, kRowY + 24, 640, 22);

    // Only bits 0, 4 and 5 have a check box. The array is indexed by bit, so the other entries get
    // no widget, and each loop over it has to name these three bits.
    const struct {
        int bit;
        const char* caption;
        int x, y;
    } brakeBoxes[] = {{0, "Mrkl. Bremsstrecke", 8, kRowY + 24},
                      {4, "DC gegen die Fahrtrichtung", 8, kRowY + 48},
                      {5, "DC mit der Fahrtrichtung", 200, kRowY + 48}};
    for (const auto& b : brakeBoxes) {
        auto* c = named(new QCheckBox(QString::fromLatin1(b.caption), GroupBoxMotor[22]), "CheckBoxMotorCVMBremsstrecke", b.bit,
                        QRect(b.x, b.y, 188, 22));
        c->setEnabled(false);
        CheckBoxMotorCVMBremsstrecke[size_t(b.bit)] = c;
    }
    const char* const wayCaptions[] = {"Innerhalb der Bremsstrecke", "Immer an"};
    for (int k = 0; k < 2; ++k)
        CheckBoxMotorCVBremswegKonfig[size_t(k)] = named(new QCheckBox(QString::fromLatin1(wayCaptions[k]), GroupBoxMotor[29]),
                                                         "CheckBoxMotorCVBremswegKonfig", k, QRect(8 + 200 * k, kRowY + 24, 190, 22));

    // The two byte fields stand at x = 229 and x = 288, in the space that is free because the
    // group's combined field is moved to the left edge below.
    for (int k = 0; k < 2; ++k)
        EditFieldMotorGearByte[size_t(k)] =
            named(new QLineEdit(GroupBoxMotor[24]), "EditFieldMotorGearByte", k, QRect(229 + 59 * k, kRowY, 44, 22));
    // The combined value and its unit keep the start of the value column.
    CheckBoxMotorGearByteLittleEndian = place(new QCheckBox(QStringLiteral("Little Endian"), GroupBoxMotor[24]),
                                              "CheckBoxMotorGearByteLittleEndian", 229, kRowY + 24, 130, 22);
    EditFieldMotorCV[24]->move(8, kRowY);
    place(new QLabel(QStringLiteral("km/h Tachomax"), GroupBoxMotor[24]), "StaticTextMotorCVGearUnit", 78, kRowY, 120, 22);
}

// Each handler changes v and then calls render(), so one edit also updates the other controls that
// show the same value. textEdited, clicked and activated report user actions only, which keeps
// render() from setting off the handlers again.
void MotorPanel::connectControls()
{
    for (int g = 0; g < mfx::kMotorGroups; ++g) {
        connect(EditFieldMotorCV[size_t(g)], &QLineEdit::textEdited, this, [this, g](const QString& t) {
            v.fieldEdited(g, t);
            render();
        });
        // Code shows values with signals blocked, so a change seen here is the user's.
        if (QSlider* s = SliderMotorCV[size_t(g)])
            connect(s, &QSlider::valueChanged, this, [this, g](int value) {
                v.sliderMoved(g, value);
                render();
            });
        // readMayGo() is asked before readPressed() touches v, so a refused read leaves the fields
        // as they were.
        connect(PushButtonMotorReadCV[size_t(g)], &QPushButton::clicked, this,
                [this, g] {
                    if (readMayGo())
                        act(v.readPressed(g, host.core().model));
                });
        // Model and language are looked up at the press and not when connecting, so a later change
        // of either is taken into account.
        connect(PushButtonMotorWriteCV[size_t(g)], &QPushButton::clicked, this,
                [this, g] { act(v.writePressed(g, host.core().model, settings().gLanguage)); });
    }
    for (int k = 0; k < 2; ++k) {
        // Qt does not clear the other radio button here, because auto-exclusion is off; render()
        // sets both from v.pwmRadio.
        connect(RadioButtonMotorCVPWM[size_t(k)], &QRadioButton::clicked, this, [this, k] {
            v.pwmRadioChosen(k);
            render();
        });
        connect(CheckBoxMotorCVBremswegKonfig[size_t(k)], &QCheckBox::clicked, this, [this, k](bool on) {
            v.brakeWayClicked(k, on);
            render();
        });
        connect(EditFieldMotorGearByte[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) {
            v.gearByteEdited(k, t);
            render();
        });
    }
    for (int bit : {0, 4, 5})
        connect(CheckBoxMotorCVMBremsstrecke[size_t(bit)], &QCheckBox::clicked, this, [this, bit](bool on) {
            v.brakeClicked(bit, on);
            render();
        });
    connect(CheckBoxMotorCVDirection, &QCheckBox::clicked, this, [this](bool on) {
        v.directionClicked(on);
        render();
    });
    connect(CheckBoxMotorGearByteLittleEndian, &QCheckBox::clicked, this, [this](bool on) {
        v.littleEndianClicked(on);
        render();
    });
    const std::pair<QComboBox*, MotorValues::Popup> popups[] = {
        {PopupMenuMotorCVReglerAnalog, MotorValues::Popup::ReglerAnalog},
        {PopupMenuMotorCVReglerTyp, MotorValues::Popup::ReglerTyp},
        {PopupMenuMotorCVType, MotorValues::Popup::Type},
    };
    // A structured binding cannot be captured by name in C++17, hence the copy "which = which".
    // activated also fires when the user picks the row already shown, so choosing it again reaches
    // v too.
    for (const auto& [popup, which] : popups)
        connect(popup, QOverload<int>::of(&QComboBox::activated), this, [this, which = which](int row) {
            v.popupChosen(which, row);
            render();
        });
}

// Shows the state before the host starts, since run() may wait for answers. No member is used
// after run(), so the panel may be gone by then; bytes that arrive meanwhile are shown by
// areaValue().
void MotorPanel::act(const mfx::Effects& effects)
{
    render();
    if (!effects.isEmpty())
        host.run(effects);
}

// Copies all of v to the controls and never reads a value back from them. It runs after every
// edit, so it has to stay free of effects on v.
void MotorPanel::render()
{
    for (int g = 0; g < mfx::kMotorGroups; ++g) {
        const size_t i = size_t(g);
        showValue(EditFieldMotorCV[i], v.field[i]);
        if (QSlider* s = SliderMotorCV[i]) {
            showValue(s, v.slider[i]);
            s->setToolTip(v.sliderTag[i]);
        }
        GroupBoxMotor[i]->setEnabled(v.groupEnabled[i]);
        const mfx::ButtonArming& a = v.buttons[i];
        // Both buttons of a group share one arming, so they are handled through their common base
        // class.
        for (CVReadWritePushButton* b : {static_cast<CVReadWritePushButton*>(PushButtonMotorReadCV[i]),
                                         static_cast<CVReadWritePushButton*>(PushButtonMotorWriteCV[i])}) {
            // Leaves a button alone when it already holds this arming. isEnabled() is also false
            // while the group box is disabled, so the comparison relies on the box having been
            // updated just above.
            if (b->CVnr != a.cv || b->CVStartIndex != a.startIndex || b->CVByteCount != a.byteCount || b->isEnabled() != a.enabled)
                b->SetToM4CV(a.cv, a.startIndex, a.byteCount, a.enabled);
        }
    }
    StaticTextExplainMotorCVAcc->setText(v.explainAcc);
    StaticTextExplainMotorCVDec->setText(v.explainDec);
    StaticTextMotorCVPWM->setText(v.pwmCaption);
    for (int k = 0; k < 2; ++k) {
        showValue(RadioButtonMotorCVPWM[size_t(k)], v.pwmRadio[size_t(k)]);
        // Value-dependent captions: the family of the code that was read.
        RadioButtonMotorCVPWM[size_t(k)]->setText(v.pwmRadioCaption[size_t(k)]);
        showValue(CheckBoxMotorCVBremswegKonfig[size_t(k)], v.brakeWay[size_t(k)]);
        showValue(EditFieldMotorGearByte[size_t(k)], v.gearByte[size_t(k)]);
    }
    // The check boxes are enabled one by one, on top of the group: one can be used only when both
    // its own flag and the group box are enabled.
    for (int bit : {0, 4, 5}) {
        showValue(CheckBoxMotorCVMBremsstrecke[size_t(bit)], v.brake[size_t(bit)]);
        CheckBoxMotorCVMBremsstrecke[size_t(bit)]->setEnabled(v.brakeEnabled[size_t(bit)]);
    }
    showValue(CheckBoxMotorCVDirection, v.direction);
    showValue(CheckBoxMotorGearByteLittleEndian, v.gearLittleEndian);
    showValue(PopupMenuMotorCVReglerAnalog, v.reglerAnalogRow);
    showValue(PopupMenuMotorCVReglerTyp, v.reglerTypRow);
    showValue(PopupMenuMotorCVType, v.typeRow);
}

// A byte can be turned down twice, by its target or by byteRead(); either way nothing is drawn
// again and the caller gets false.
bool MotorPanel::areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Motor)
        return false;
    if (!v.byteRead(host.core().model, cv, index, value))
        return false;
    render();
    return true;
}

// The controls are redrawn only when v accepts the call; false tells the caller that it was not
// for this area.
bool MotorPanel::arm(const mfx::PanelCall& call)
{
    if (!v.arm(call, host.core().model))
        return false;
    render();
    return true;
}

void MotorPanel::clear()
{
    v.clear(host.core().model);
    render();
}

// Builds one line for each enabled group from what the widgets show, so captions and menu texts
// appear as on screen. A group 30 field holding 50, for example, gives its caption followed by " =
// 50 cm".
QStringList MotorPanel::copyLines() const
{
    QStringList lines;
    auto caption = [this](int g) { return GroupBoxMotor[size_t(g)]->title(); };
    auto text = [this](int g) { return EditFieldMotorCV[size_t(g)]->text(); };
    auto on = [this](int g) { return GroupBoxMotor[size_t(g)]->isEnabled(); };
    auto line = [&](int g, const QString& suffix = QString()) {
        lines << caption(g) + QStringLiteral(" = ") + text(g) + suffix;
    };
    auto explained = [&](int g, const QString& explanation) { line(g, QStringLiteral(" (") + explanation + u')'); };
    for (int g = 0; g < mfx::kMotorGroups; ++g) {
        if (!on(g))
            continue;
        switch (g) {
        case 2: explained(g, StaticTextExplainMotorCVAcc->text()); break;
        case 3: explained(g, StaticTextExplainMotorCVDec->text()); break;
        case 18: explained(g, PopupMenuMotorCVReglerAnalog->currentText()); break;
        case 19: explained(g, PopupMenuMotorCVReglerTyp->currentText()); break;
        // The field of this group is hidden, so the caption of the checked radio button stands in
        // for the value. With neither checked, the group adds no line.
        case 20:
            for (QRadioButton* r : RadioButtonMotorCVPWM)
                if (r->isChecked()) {
                    lines << caption(g) + QStringLiteral(" = ") + r->text();
                    break;
                }
            break;
        case 23: explained(g, PopupMenuMotorCVType->currentText()); break;
        case 24: line(g, QStringLiteral(" km/h")); break;
        case 30:
        case 31: line(g, QStringLiteral(" cm")); break;
        default: line(g); break;
        }
    }
    return lines;
}
