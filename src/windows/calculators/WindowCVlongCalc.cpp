/*
 * Converts between a long DCC address and the two CVs that hold it, one button for each direction.
 * Each handler reads its input fields anew, passes the numbers to the cvcalc functions and writes
 * the result into the fields, so nothing is remembered between clicks. Range errors appear as text
 * in the address field itself.
 */
#include "windows/calculators/WindowCVlongCalc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Captions.h"
#include "platform/SingleWindow.h"
#include "windows/calculators/CVCalculations.h"

WindowCVlongCalc* WindowCVlongCalc::Instance()
{
    return SingleWindow<WindowCVlongCalc>::existing();
}

WindowCVlongCalc* WindowCVlongCalc::ShowWindow()
{
    // The lambda may call the private constructor because it is written inside a member function.
    WindowCVlongCalc* w = SingleWindow<WindowCVlongCalc>::instance([] { return new WindowCVlongCalc; });
    w->ShowInFront();
    return w;
}

WindowCVlongCalc::WindowCVlongCalc()
    : CVToolWindow(400, 114)
{
    setObjectName(QStringLiteral("WindowCVlongCalc"));
    setWindowTitle(QStringLiteral("DCC lange Adresse in CVs umrechnen"));

    StaticText1 = addLabel("StaticText1", QStringLiteral("lange Adresse:"), {9, 12, 118, 20}, 12);
    StaticText2 = addLabel("StaticText2", QStringLiteral("CV #17:"), {9, 52, 118, 20}, 12);
    StaticText3 = addLabel("StaticText3", QStringLiteral("CV #18:"), {9, 80, 118, 20}, 12);
    EditField1 = addField("EditField1", {131, 12, 80, 22});
    EditField2 = addField("EditField2", {131, 50, 80, 22});
    EditField3 = addField("EditField3", {131, 80, 80, 22});
    PushButton1 = addButton("PushButton1", QStringLiteral("Berechne CVs"), {225, 12, 148, 20});
    PushButton2 = addButton("PushButton2", QStringLiteral("Calculate Addr."), {225, 79, 148, 20});
    StaticText4 = addLabel("StaticText4", QStringLiteral("(CV17 bits 6 + 7 must be always set to 1)"),
                         {223, 49, 157, 29}, 9);
    StaticText4->setWordWrap(true);

    connect(PushButton1, &QPushButton::clicked, this, &WindowCVlongCalc::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &WindowCVlongCalc::PushButton2_Action);
    Event_Open();
}

void WindowCVlongCalc::PushButton1_Action()
{
    // In the long address format, address 1000 = 3 * 256 + 232 becomes CV17 = 192 + 3 = 195 and
    // CV18 = 232. The upper limit of 16383 is the largest number that fits into 14 bits, six in
    // CV17 and eight in CV18.
    const cvcalc::CVsOfAddress r = cvcalc::AddressToCVs(cvcalc::NumberAtStart(EditField1->text()));
    switch (r.outcome) {
    case cvcalc::CVsOfAddress::TooLarge:
        // The message replaces the typed address, while the two CV fields keep their earlier
        // contents.
        EditField1->setText(QStringLiteral("max: 16383"));
        return;
    case cvcalc::CVsOfAddress::TooSmall:
        EditField1->setText(QStringLiteral("min: 1"));
        return;
    case cvcalc::CVsOfAddress::Converted:
        EditField2->setText(QString::number(r.cv17));
        EditField3->setText(QString::number(r.cv18));
        return;
    }
}

void WindowCVlongCalc::PushButton2_Action()
{
    const cvcalc::AddressOfCVs r = cvcalc::CVsToAddress(cvcalc::NumberAtStart(EditField2->text()),
                                                        cvcalc::NumberAtStart(EditField3->text()));
    EditField1->setText(QString::number(r.address));
    // The conversion returns a CV17 together with the address, and the field takes it over, so it
    // may replace what was typed there. CV18 stays as typed.
    EditField2->setText(QString::number(r.cv17));
}

void WindowCVlongCalc::AdjustToLanguage()
{
    // The labels "CV #17:" and "CV #18:" are not looked up here and keep the texts given in the
    // constructor.
    const QString table = QStringLiteral("cvlong");
    setWindowTitle(captions::text(table, QStringLiteral("Title")));
    StaticText1->setText(captions::text(table, QStringLiteral("StaticText1")));
    PushButton1->setText(captions::text(table, QStringLiteral("PushButton1")));
    PushButton2->setText(captions::text(table, QStringLiteral("PushButton2")));
    StaticText4->setText(captions::text(table, QStringLiteral("StaticText4")));
}
