/*
 * Works out the two-byte hash for a four-byte UID, shows both in selectable notations and passes
 * the hash on to the connection. pLastUID and pLastHash hold the values apart from their notation,
 * so that a radio button can write them anew. A change of the UID field runs through
 * InputHasChanged, which reads the UID, asks the active channel's frame builder for the hash and
 * displays it. Nothing reaches the connection until SetMyGlobalHash reads the hash field.
 * WeAreInitializing must be set around changes of the UID field that are not to count as input.
 */
#include "setup/WindowCalcCS2Hash.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "base/Captions.h"
#include "can/CANMaster13.h"
#include "channels/ActiveChannel.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/ControlFactory.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"


WindowCalcCS2Hash* WindowCalcCS2Hash::instance()
{
    return SingleWindow<WindowCalcCS2Hash>::instance([] { return new WindowCalcCS2Hash(); }, [](WindowCalcCS2Hash* w) { w->Event_Open(); });
}

WindowCalcCS2Hash* WindowCalcCS2Hash::existing()
{
    return SingleWindow<WindowCalcCS2Hash>::existing();
}

using controls::place;

// CustomizeWindowHint switches off the default decorations, so only the listed ones remain. There
// is no maximise button, in keeping with the fixed size.
WindowCalcCS2Hash::WindowCalcCS2Hash()
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                               | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("WindowCalcCS2Hash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("CS2 Hashcode"));
    auto* content = new QWidget(this);
    setCentralWidget(content);
    menus::installMenuBar(this, *appMenus().MenuBar);
    // The laid-out size is the content's; the menu bar comes on top of it.
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    setFixedSize(608, 224 + bar);
    content->resize(608, 224);

    // Children of a group box are placed inside it; the layout gives window positions.
    GroupBoxUID = place(new QGroupBox(QStringLiteral("Enter your UID (4 bytes)"), content), "GroupBoxUID", 16, 16, 280, 102);
    EditFieldUID = place(new QLineEdit(GroupBoxUID), "EditFieldUID", 26 - 16, 51 - 16, 132, 22);
    RadioButtonUIDhex = place(new QRadioButton(QStringLiteral("Hex"), GroupBoxUID), "RadioButtonUIDhex", 193 - 16, 41 - 16, 90, 20);
    RadioButtonUIDascii =
        place(new QRadioButton(QStringLiteral("ASCII"), GroupBoxUID), "RadioButtonUIDascii", 193 - 16, 63 - 16, 90, 20);
    RadioButtonUIDlongint =
        place(new QRadioButton(QStringLiteral("Long-Int"), GroupBoxUID), "RadioButtonUIDlongint", 193 - 16, 85 - 16, 90, 20);
    // The starting notations are checked before any signal is connected, so no handler runs on a
    // half-built window.
    RadioButtonUIDhex->setChecked(true);

    GroupBoxHash =
        place(new QGroupBox(QStringLiteral("Resulting CS2-Hash (2 bytes)"), content), "GroupBoxHash", 312, 16, 280, 124);
    EditFieldHash = place(new QLineEdit(GroupBoxHash), "EditFieldHash", 322 - 312, 51 - 16, 157, 22);
    RadioButtonHashBin =
        place(new QRadioButton(QStringLiteral("Binary"), GroupBoxHash), "RadioButtonHashBin", 491 - 312, 41 - 16, 90, 20);
    RadioButtonHashHex =
        place(new QRadioButton(QStringLiteral("Hex"), GroupBoxHash), "RadioButtonHashHex", 491 - 312, 63 - 16, 90, 20);
    RadioButtonHashAscii =
        place(new QRadioButton(QStringLiteral("ASCII"), GroupBoxHash), "RadioButtonHashAscii", 491 - 312, 85 - 16, 90, 20);
    RadioButtonHashLongint = place(new QRadioButton(QStringLiteral("Integer"), GroupBoxHash), "RadioButtonHashLongint",
                                   491 - 312, 107 - 16, 90, 20);
    RadioButtonHashHex->setChecked(true);

    PushButtonCancel = place(new QPushButton(QStringLiteral("Cancel"), content), "PushButtonCancel", 58, 163, 96, 20);
    PushButtonUseHash = place(new QPushButton(QStringLiteral("Use this Hash when sending commands"), content),
                              "PushButtonUseHash", 182, 163, 370, 20);
    // Stays off until the user changes the UID or presses a key in the hash field; opening the
    // window does not enable it.
    PushButtonUseHash->setEnabled(false);
    for (QPushButton* b : {PushButtonCancel, PushButtonUseHash})
        b->setAutoDefault(false);
    StaticTextActiveHash = place(new QLabel(content), "StaticTextActiveHash", 317, 195, 100, 20);
    StaticTextActiveHash->setAlignment(Qt::AlignCenter);
    QFont f = StaticTextActiveHash->font();
    f.setPointSize(10);
    StaticTextActiveHash->setFont(f);

    for (QRadioButton* r : {RadioButtonUIDhex, RadioButtonUIDascii, RadioButtonUIDlongint})
        connect(r, &QRadioButton::toggled, this, [this, r] { RadioButtonUID_Action(r); });
    for (QRadioButton* r : {RadioButtonHashHex, RadioButtonHashAscii, RadioButtonHashBin, RadioButtonHashLongint})
        connect(r, &QRadioButton::toggled, this, [this, r] { RadioButtonHash_Action(r); });
    connect(EditFieldUID, &QLineEdit::textChanged, this, [this] { EditFieldUID_TextChange(); });
    // Key presses are watched instead of textChanged because the program writes this field itself,
    // and a computed hash must not clear the UID it came from.
    EditFieldHash->installEventFilter(this);
    connect(PushButtonCancel, &QPushButton::clicked, this, [this] { PushButtonCancel_Action(); });
    connect(PushButtonUseHash, &QPushButton::clicked, this, [this] { PushButtonUseHash_Action(); });

    menus::bind(this, QStringLiteral("FileClose"), [this] {
        this->close();
        return true;
    });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
}

// ---- events -------------------------------------------------------------------------------------

void WindowCalcCS2Hash::RadioButtonUID_Action(QRadioButton* sender)
{
    // toggled comes twice per change, from the button switched off and from the one switched on;
    // only the latter acts. Rewriting the field changes its text and so also computes the hash
    // again.
    if (sender->isChecked())
        SetUIDValueIntoEditField(pLastUID);
}

void WindowCalcCS2Hash::RadioButtonHash_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        SetHashValueIntoEditField(pLastHash);
}

void WindowCalcCS2Hash::EditFieldUID_TextChange()
{
    if (WeAreInitializing)
        return;
    PushButtonUseHash->setEnabled(true);
    InputHasChanged();
}

bool WindowCalcCS2Hash::EditFieldHash_KeyDown()
{
    // clear() emits textChanged at once. Without the flag, InputHasChanged would compute a hash
    // for the empty UID and overwrite the field in which the user is typing.
    WeAreInitializing = true;
    EditFieldUID->clear();
    pLastUID.clear();
    PushButtonUseHash->setEnabled(true);
    WeAreInitializing = false;
    // False lets the key go on to the field; true would make eventFilter swallow it.
    return false;
}

bool WindowCalcCS2Hash::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == EditFieldHash && e->type() == QEvent::KeyPress && EditFieldHash_KeyDown())
        return true;
    return QMainWindow::eventFilter(watched, e);
}

void WindowCalcCS2Hash::PushButtonCancel_Action()
{
    close();
}

void WindowCalcCS2Hash::PushButtonUseHash_Action()
{
    SetMyGlobalHash();
}

void WindowCalcCS2Hash::Event_Open()
{
    // The flag keeps the zero UID written below from replacing the connection's hash with a
    // computed one and from enabling the "use" button.
    WeAreInitializing = true;
    pLastUID = QByteArray(4, '\0');
    pLastHash = 0x0300;
    SetUIDValueIntoEditField(pLastUID);
    // Also replaces the pLastHash set above, so the window opens with the hash in use at the
    // moment.
    SetHashValueIntoEditField(connection().CurrentHash());
    WeAreInitializing = false;
}

void WindowCalcCS2Hash::Event_Activate()
{
    AdjustToLanguage();
}

void WindowCalcCS2Hash::Event_EnableMenuItems()
{
    if (MenuItem* close = appMenus().FileClose())
        close->Enabled = true;
}

bool WindowCalcCS2Hash::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    return QMainWindow::event(e);
}

// ---- notations ---------------------------------------------------------------------------------

qint64 WindowCalcCS2Hash::DecimalReading(const QString& text)
{
    // Reads the number at the start of the text and ignores what follows: "12.9 abc" gives 12,
    // "-3.7" gives -3, "1e3" gives 1000. Text that does not start with a number gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double d = std::trunc(m.captured(0).trimmed().toDouble());
    // Out of the 64-bit range the nearest end is taken; a double there is no exact count anyway.
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    // The conversion to qint64 is undefined for a double outside its range, so both ends are
    // caught before it. The limit is 2 to the power of 63, one more than the largest qint64.
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

namespace {
// High byte first: the shifts 24, 16, 8 and 0 turn 0x12345678 into the bytes 12 34 56 78.
QByteArray fourBytes(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

// The reverse of fourBytes for any length. Missing bytes count as zero on the right, so "AB" (41
// 42) gives 0x41420000 and an empty array gives 0; bytes after the fourth are ignored.
quint32 valueOf(const QByteArray& uid)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | (i < uid.size() ? quint8(uid[i]) : 0);
    return v;
}
}

// Hex and decimal input give exactly four bytes; the ASCII notation gives as many bytes as there
// are characters.
QByteArray WindowCalcCS2Hash::GetUIDValueFromEditField() const
{
    const QString text = EditFieldUID->text();
    // Only the low 32 bits are kept, here and in the decimal case: -1 becomes FF FF FF FF, and
    // 4294967296 becomes 0.
    if (RadioButtonUIDhex->isChecked())
        return fourBytes(quint32(quint64(AppHelpers::HexToInt(text)) & 0xFFFFFFFFu));
    if (RadioButtonUIDlongint->isChecked())
        return fourBytes(quint32(quint64(DecimalReading(text)) & 0xFFFFFFFFu));
    // Each character stands for one byte, so every UID shown in this notation reads back alike.
    return text.toLatin1();
}

void WindowCalcCS2Hash::SetUIDValueIntoEditField(const QByteArray& uid)
{
    // uid may refer to pLastUID itself. Outside of initialising, setText runs InputHasChanged,
    // which assigns pLastUID anew, so uid must not be used after setText. The value read back can
    // be longer: "AB" switched to hex is stored as 41 42 00 00.
    pLastUID = uid;
    const quint32 v = valueOf(uid);
    if (RadioButtonUIDhex->isChecked())
        EditFieldUID->setText(QStringLiteral("0x") + AppHelpers::HexFormat(v, 8));
    else if (RadioButtonUIDlongint->isChecked())
        EditFieldUID->setText(QString::number(v));
    else
        EditFieldUID->setText(QString::fromLatin1(uid));
}

qint64 WindowCalcCS2Hash::GetHashValueFromEditField() const
{
    const QString text = EditFieldHash->text();
    if (RadioButtonHashHex->isChecked())
        return AppHelpers::HexToInt(text);
    if (RadioButtonHashBin->isChecked())
        return AppHelpers::BinToInt(text);
    if (RadioButtonHashLongint->isChecked())
        return DecimalReading(text);
    // The first character is the high byte: "AB" gives 65 x 256 + 66 = 16706, or 0x4142, and "A"
    // alone gives 16640. Empty text gives 0.
    const QByteArray bytes = text.toLatin1();
    return (bytes.size() > 0 ? quint8(bytes[0]) : 0) * 256 + (bytes.size() > 1 ? quint8(bytes[1]) : 0);
}

void WindowCalcCS2Hash::SetHashValueIntoEditField(qint64 hash)
{
    if (RadioButtonHashHex->isChecked()) {
        EditFieldHash->setText(QStringLiteral("0x") + AppHelpers::HexFormat(hash, 4));
    } else if (RadioButtonHashBin->isChecked()) {
        EditFieldHash->setText(QStringLiteral("0b") + AppHelpers::BinFormat(hash, 16));
    } else if (RadioButtonHashLongint->isChecked()) {
        EditFieldHash->setText(QString::number(hash));
    } else {
        QByteArray two(2, '\0');
        // High byte first, matching the reading above: 0x0300 becomes the characters 03 and 00.
        // Higher bits do not show in this notation, but pLastHash keeps them.
        two[0] = char((hash >> 8) & 0xFF);
        two[1] = char(hash & 0xFF);
        EditFieldHash->setText(QString::fromLatin1(two));
    }
    pLastHash = hash;
}

// ---- computing and using ----------------------------------------------------------------------------

void WindowCalcCS2Hash::InputHasChanged()
{
    const QByteArray uid = GetUIDValueFromEditField();
    pLastUID = uid;
    channels::ActiveChannel& channel = channels::activeChannel();
    // Any known interface starts from the station's default hash; its frame builder, where the
    // calculator has one, works the hash out from the UID.
    qint64 hash = channel.Medium(channels::Family::Connection) != channels::ChannelKind::None ? 0x0300 : 0;
    // Without a builder the value chosen above stands: 0x0300 for a known interface, 0 for none.
    CANMaster13* builder = channel.FrameBuilder(channels::Family::Hash);
    if (builder)
        hash = builder->SetHashFromUID(uid);
    SetHashValueIntoEditField(hash);
}

void WindowCalcCS2Hash::SetMyGlobalHash()
{
    // Taken from the field and not from pLastHash, because a hash typed by hand is not stored
    // there.
    const qint64 v = GetHashValueFromEditField();
    connection().SetHashOnFrameBuilders(v);
    StaticTextActiveHash->setText(QStringLiteral("CS2-Hash = 0x") + AppHelpers::HexFormat(v, 4));
    // The label is laid out narrower than its text.
    fittext::fitToText(this);
}

void WindowCalcCS2Hash::AdjustToLanguage()
{
    const auto& a = settings();
    PushButtonCancel->setText(phrases().LanguageStringCancel());
    QString title = QStringLiteral("CS2 Hash-Code");
    // The menu text serves as title without its last three characters, so "Hash..." would become
    // "Hash". The minimum covers shorter texts, which leave an empty title. Without the menu item
    // the fixed title stands.
    if (MenuItem* item = appMenus().CommunicateCS2Hash())
        title = item->Text.chopped(qMin<qsizetype>(3, item->Text.size()));
    setWindowTitle(title);
    RadioButtonHashBin->setText(QStringLiteral("Binary"));
    const QString table = QStringLiteral("hashcalc");
    PushButtonUseHash->setText(captions::text(table, QStringLiteral("PushButtonUseHash"), a.gLanguage));
    GroupBoxUID->setTitle(captions::text(table, QStringLiteral("GroupBoxUID"), a.gLanguage));
    GroupBoxHash->setTitle(captions::text(table, QStringLiteral("GroupBoxHash"), a.gLanguage));
    RadioButtonHashBin->setText(captions::text(table, QStringLiteral("RadioButtonHashBin"), a.gLanguage));
    // Has to follow the new captions, whose lengths differ from language to language.
    fittext::fitToText(this);
}
