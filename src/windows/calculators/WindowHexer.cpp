/*
 * Converts a number between hexadecimal and decimal, with one button for each direction. The click
 * handlers read one field, convert and overwrite the other, and keep no state besides the two
 * fields.
 */
#include "windows/calculators/WindowHexer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Captions.h"
#include "common/AppHelpers.h"
#include "platform/SingleWindow.h"
#include "windows/calculators/CVCalculations.h"

WindowHexer* WindowHexer::Instance()
{
    return SingleWindow<WindowHexer>::existing();
}

WindowHexer* WindowHexer::ShowWindow()
{
    // The private constructor can be reached from this lambda because it belongs to a member
    // function.
    WindowHexer* w = SingleWindow<WindowHexer>::instance([] { return new WindowHexer; });
    w->ShowInFront();
    return w;
}

WindowHexer::WindowHexer()
    : CVToolWindow(285, 100)
{
    setObjectName(QStringLiteral("WindowHexer"));
    setWindowTitle(QStringLiteral("Hex <--> Dec"));

    StaticText1 = addLabel("StaticText1", QStringLiteral("Hex"), {15, 11, 120, 20}, 10);
    EditField1 = addField("EditField1", {15, 35, 120, 22});
    StaticText2 = addLabel("StaticText2", QStringLiteral("Dec"), {148, 11, 120, 20}, 10);
    EditField2 = addField("EditField2", {148, 35, 120, 22});
    // Both button captions are placeholders that stand until AdjustToLanguage sets the real ones.
    PushButton1 = addButton("PushButton1", QStringLiteral("Ohne Titel"), {15, 65, 120, 20}, 10);
    PushButton2 = addButton("PushButton2", QStringLiteral("Ohne Titel"), {148, 65, 120, 20}, 10);

    connect(PushButton1, &QPushButton::clicked, this, &WindowHexer::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &WindowHexer::PushButton2_Action);
    Event_Open();
}

void WindowHexer::PushButton1_Action()
{
    EditField2->setText(QString::number(helpers().HexToInt(EditField1->text())));
}

void WindowHexer::PushButton2_Action()
{
    // The field text goes through the same number reader as in the other calculators. HexDigitsOf
    // supplies the digits, and the prefix is added here.
    EditField1->setText(QStringLiteral("0x") + cvcalc::HexDigitsOf(cvcalc::NumberAtStart(EditField2->text())));
}

void WindowHexer::AdjustToLanguage()
{
    const QString table = QStringLiteral("hexer");
    PushButton1->setText(captions::text(table, QStringLiteral("PushButton1")));
    PushButton2->setText(captions::text(table, QStringLiteral("PushButton2")));
}
