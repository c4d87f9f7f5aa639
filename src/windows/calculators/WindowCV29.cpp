/*
 * Lets the user compose a CV29 value from six yes/no choices, or split a typed value into them. A
 * click on a choice recomputes the whole number and writes it to the field; typing, or the
 * Calculate button, goes the other way and sets the choices. The two directions cannot chase each
 * other, because each listens to a signal that Qt raises for user input and not for changes made
 * from code. The window keeps no value of its own: the radio buttons and the field are the state.
 */
#include "windows/calculators/WindowCV29.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/Captions.h"
#include "controls/ControlFactory.h"
#include "platform/SingleWindow.h"
#include "windows/calculators/CVCalculations.h"

namespace {

// The left positions are window coordinates like the box, not offsets within it; the constructor
// converts them.
struct PairLayout {
    const char* title;
    QRect box;
    const char* clearText;
    int clearLeft;
    const char* setText;
    int setLeft;
};

// Window coordinates as laid out; the radio buttons sit 15 pixels below their box's top edge.
const PairLayout kPairs[6] = {
    {"Bit 0: Richtungsverhalten", {20, 18, 270, 36}, "Vorwärts", 30, "Rückwärts", 160},
    {"Bit 1: Fahrstufensystem", {294, 18, 270, 36}, "14 Fahrstufen", 304, "28 / 128 Fahrstufen", 434},
    {"Bit 2: Analogbetrieb", {20, 59, 270, 36}, "ausschalten", 30, "erlauben", 160},
    {"Bit 3: Bi-Direktionale Kommunikation", {294, 59, 270, 36}, "ausschalten", 304, "einschalten", 436},
    {"Bit 4: Auswahl der Motorkennlinie", {20, 100, 270, 36}, "aus CV #2, #5, #6", 30, "aus CV #67 - #96", 162},
    {"Bit 5: Form der Lokadresse", {294, 100, 270, 36}, "8-bit: CV  #1", 304, "14-bit: CV #17 + #18", 436},
};
}

WindowCV29* WindowCV29::Instance()
{
    return SingleWindow<WindowCV29>::existing();
}

WindowCV29* WindowCV29::ShowWindow()
{
    // The constructor is private, so the lambda that calls it has to stand inside a member
    // function.
    WindowCV29* w = SingleWindow<WindowCV29>::instance([] { return new WindowCV29; });
    w->ShowInFront();
    return w;
}

WindowCV29::WindowCV29()
    : CVToolWindow(586, 225)
{
    setObjectName(QStringLiteral("WindowCV29"));
    setWindowTitle(QStringLiteral("DCC CV #29"));

    LabelCV29 = addLabel("LabelCV29", QStringLiteral("CV #29:"), {30, 179, 59, 20}, 12);
    for (int k = 0; k < 6; ++k) {
        const PairLayout& p = kPairs[k];
        auto* box = new QGroupBox(QString::fromUtf8(p.title), this);
        // The names count from 1 here but from 0 for the radio buttons, and AdjustToLanguage
        // builds its caption keys in the same two ways.
        box->setObjectName(QStringLiteral("GroupBox%1").arg(k + 1));
        box->setGeometry(p.box);
        controls::setPoints(box, 9);
        GroupBox[static_cast<size_t>(k)] = box;
        // Each pair is exclusive within its own box; a new window has neither member selected.
        const int top = 15;
        // The buttons are children of the box, so their positions count from its left edge: for
        // bit 1, 304 - 294 = 10 and 434 - 294 = 140.
        const int lefts[2] = {p.clearLeft - p.box.left(), p.setLeft - p.box.left()};
        const char* texts[2] = {p.clearText, p.setText};
        for (int m = 0; m < 2; ++m) {
            // Bit k owns indexes 2k and 2k + 1, so bit 5 has 10 (clear) and 11 (set). Reading and
            // setting the choices both rely on this numbering.
            const int index = 2 * k + m;
            auto* r = new QRadioButton(QString::fromUtf8(texts[m]), box);
            r->setObjectName(QStringLiteral("RadioButtonCV29_%1").arg(index));
            r->setGeometry(lefts[m], top, 120, 16);
            controls::setPoints(r, 9);
            RadioButtonCV29[static_cast<size_t>(index)] = r;
            // clicked comes from the user only, so setting a choice from code cannot echo back.
            connect(r, &QRadioButton::clicked, this, [this, index] { RadioButtonCV29_Action(index); });
        }
    }
    HinweisText1 = addLabel("HinweisText1",
                            QStringLiteral("Bit 6 reserviert; Bit 7 muss 0 sein für Lok-Decoder."),
                            {33, 136, 500, 16}, 9);
    EditFieldCV29 = addField("EditFieldCV29", {101, 179, 80, 22});
    CheckBoxLive = new QCheckBox(QStringLiteral("live"), this);
    CheckBoxLive->setObjectName(QStringLiteral("CheckBoxLive"));
    CheckBoxLive->setGeometry(187, 180, 70, 20);
    controls::setPoints(CheckBoxLive, 10);
    CheckBoxLive->setChecked(true);
    PushButtonCalc = addButton("PushButtonCalc", QStringLiteral("Calculate"), {260, 179, 120, 20});

    // textEdited, unlike textChanged, is not raised by the field text the choices write.
    connect(EditFieldCV29, &QLineEdit::textEdited, this, &WindowCV29::EditFieldCV29_TextChange);
    connect(PushButtonCalc, &QPushButton::clicked, this, &WindowCV29::PushButtonCalc_Action);
    Event_Open();
}

qint64 WindowCV29::fieldValue() const
{
    return cvcalc::CV29Value(cvcalc::NumberAtStart(EditFieldCV29->text()));
}

void WindowCV29::RadioButtonCV29_Action(int)
{
    // The index is not needed, since the number is put together afresh from all six pairs. With
    // bits 1, 2 and 5 set the field gets 2 + 4 + 32 = 38.
    EditFieldCV29->setText(QString::number(GetCV29RadioButtons()));
}

void WindowCV29::EditFieldCV29_TextChange()
{
    // With "live" off, typing leaves the choices alone until the Calculate button is pressed.
    if (CheckBoxLive->isChecked())
        SetCV29RadioButtons(fieldValue());
}

void WindowCV29::PushButtonCalc_Action()
{
    SetCV29RadioButtons(fieldValue());
}

void WindowCV29::SetCV29RadioButtons(qint64 value)
{
    // A value of 38 has bits 1, 2 and 5 set and so selects the buttons 0, 3, 5, 6, 8 and 11.
    const std::array<bool, 6> bits = cvcalc::CV29Bits(value);
    for (size_t k = 0; k < 6; ++k) {
        // Selecting one member of the exclusive pair clears the other.
        RadioButtonCV29[2 * k + (bits[k] ? 1 : 0)]->setChecked(true);
    }
}

qint64 WindowCV29::GetCV29RadioButtons() const
{
    std::array<bool, 6> bits{};
    // Reading only the "set" member of each pair is enough: an untouched pair gives false, just
    // like one whose "clear" member is selected.
    for (size_t k = 0; k < 6; ++k)
        bits[k] = RadioButtonCV29[2 * k + 1]->isChecked();
    return cvcalc::CV29Compose(bits);
}

void WindowCV29::AdjustToLanguage()
{
    const QString table = QStringLiteral("cv29");
    for (int k = 0; k < 6; ++k)
        GroupBox[static_cast<size_t>(k)]->setTitle(captions::text(table, QStringLiteral("GroupBox%1").arg(k + 1)));
    // Members 10 and 11 read the same in every language and keep their laid-out texts.
    for (int i = 0; i < 10; ++i)
        RadioButtonCV29[static_cast<size_t>(i)]->setText(
            captions::text(table, QStringLiteral("RadioButtonCV29_%1").arg(i)));
    CheckBoxLive->setText(captions::text(table, QStringLiteral("CheckBoxLive")));
    PushButtonCalc->setText(captions::text(table, QStringLiteral("PushButtonCalc")));
    HinweisText1->setText(captions::text(table, QStringLiteral("HinweisText1")));
}
