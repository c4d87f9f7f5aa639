/*
 * Holds the helpers that windows share: messages and exception reports, number parsing and
 * formatting, byte and hex text, menus, scrolling and the clipboard. Sound, message and clipboard
 * calls go to a hook if one is set and otherwise to Qt. Exception reports are built as text first,
 * then shown with a beep. The number readers share one path: upper-case the text, strip at most
 * one base marker, then read leading digits until the first foreign character. Message boxes,
 * reports and window titles read settings through app(), so the App must exist before they are
 * used.
 */
#include "app/App.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include "platform/TickClock.h"

void AppHelpers::Beep()
{
    if (beepHook)
        beepHook();
    else
        QApplication::beep();
}

// Without a hook this blocks in the box's own event loop until the user closes it, so timers and
// other events still run meanwhile.
void AppHelpers::ShowMessage(const QString& text)
{
    if (messageHook) {
        messageHook(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, app().gAppName, text, QMessageBox::Ok);
    box.exec();
}

void AppHelpers::ErrorMsgBox(const QString& text)
{
    // The beep has to come first, since ShowMessage may not return until the box is closed.
    Beep();
    ShowMessage(text);
}

// ---- exception report ------------------------------------------------------------------------

namespace {
// The texts are UTF-8 and must be converted with fromUtf8. The spaces at the edges of errorCode
// and tail are part of the layout, because the report joins the pieces without adding any there.
struct ExceptionWords {
    const char* runtime;
    const char* unknown;
    const char* errorCode;
    const char* tail;
};

const ExceptionWords& exceptionWords(qint64 language)
{
    static const ExceptionWords en{"runtime exception", "unknown exception", "  Error Code: ",
                                   " - please save data and quit/restart this program!"};
    static const ExceptionWords fr{"exception d'exécution", "exception inconnue",
                                   "  Code d'erreur : ",
                                   " - veuillez sauvegarder vos données et quitter/redémarrer ce "
                                   "programme !"};
    static const ExceptionWords de{"Laufzeitfehler", "unbekannte Ausnahme", "  Fehlercode: ",
                                   " - bitte Daten sichern und dieses Programm beenden/neu "
                                   "starten!"};
    static const ExceptionWords it{"eccezione di runtime", "eccezione sconosciuta",
                                   "  Codice di errore: ",
                                   " - si prega di salvare i dati e chiudere/riavviare questo "
                                   "programma!"};
    switch (language) {
    case 1: return fr;
    case 2: return de;
    case 3: return it;
    // Any other language number gets the English words.
    default: return en;
    }
}

QString demangledName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete. If
    // demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}
}

// A null e stands for an exception of unknown type. With the English words, runtime_error("x") at
// place "Open" gives "Open: runtime exception x  Error Code: 0" followed by the tail. Types
// outside the first three branches are reported by class name alone, without their message.
QString AppHelpers::ExceptionReportText(const std::exception* e, const QString& place) const
{
    const ExceptionWords& w = exceptionWords(app().gLanguage);
    QString kind;
    if (!e) {
        // The order of the tests matters: system_error derives from runtime_error, and only it has
        // a code to show. The typeid test below matches runtime_error exactly, so a subclass such
        // as std::range_error goes on to the class name branch.
        kind = QString::fromUtf8(w.unknown);
    } else if (const auto* se = dynamic_cast<const std::system_error*>(e)) {
        kind = QString::fromUtf8(w.runtime) + QLatin1Char(' ') + QString::fromUtf8(se->what())
             + QString::fromUtf8(w.errorCode) + QString::number(se->code().value());
    } else if (typeid(*e) == typeid(std::runtime_error)) {
        // A plain runtime error carries only its message; its number is 0.
        kind = QString::fromUtf8(w.runtime) + QLatin1Char(' ') + QString::fromUtf8(e->what())
             + QString::fromUtf8(w.errorCode) + QLatin1Char('0');
    } else {
        kind = demangledName(typeid(*e));
    }
    return place + QStringLiteral(": ") + kind + QString::fromUtf8(w.tail);
}

void AppHelpers::HandleException(const std::exception* e, const QString& place)
{
    ErrorMsgBox(ExceptionReportText(e, place));
}

// For places that caught something without a std::exception to pass on, as in catch (...).
void AppHelpers::HandleException(const QString& place)
{
    ErrorMsgBox(ExceptionReportText(nullptr, place));
}

// ---- waits --------------------------------------------------------------------------------------

void AppHelpers::gmWaitTicks(qint64 n)
{
    TickClock::waitTicks(n);
}

void AppHelpers::gmWaitMilliseconds(qint64 ms)
{
    TickClock::waitMilliseconds(ms);
}

// ---- numbers --------------------------------------------------------------------------------------

namespace {
// Only ever lengthens: "1FF" with width 2 stays "1FF", and a width of zero or less changes
// nothing.
QString padded(QString digits, qint64 width)
{
    if (width > digits.size())
        digits.prepend(QString(qsizetype(width - digits.size()), QLatin1Char('0')));
    return digits;
}

// Gives -1 for a character that is no digit in this base, so '7' is refused in base 2. Only ASCII
// digits count, and bases go up to 16.
int digitValue(QChar c, int base)
{
    const ushort u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    return v >= 0 && v < base ? v : -1;
}

// Leading digits of `text` in `base`, up to the first other character. A value beyond the
// signed 64-bit range gives the smallest 64-bit value, as the original number reader did.
qint64 leadingValue(const QString& text, int base)
{
    quint64 value = 0;
    bool overflow = false;
    for (QChar c : text) {
        const int d = digitValue(c, base);
        if (d < 0)
            break;
        // Tests before multiplying whether value * base + d would pass the signed maximum. In base
        // 16 the limit is 7FFFFFFFFFFFFFFF; sixteen F digits therefore give the smallest value,
        // not -1. The flag stays set, so the wrapped unsigned value after it is never returned.
        if (value > (quint64(std::numeric_limits<qint64>::max()) - quint64(d)) / quint64(base))
            overflow = true;
        value = value * quint64(base) + quint64(d);
    }
    if (overflow)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// Removes at most one marker: the prefix `lead0` (only on texts longer than it), else the
// first matching suffix, else the first matching prefix.
QString withoutMarker(const QString& upper, const QString& lead0, const QStringList& suffixes,
                      const QStringList& prefixes)
{
    // Only one marker goes, and suffixes win over prefixes: "H1FH" becomes "H1F", which then reads
    // as 0 because H is no digit.
    if (upper.size() > lead0.size() && upper.startsWith(lead0))
        return upper.mid(lead0.size());
    for (const QString& s : suffixes)
        if (upper.endsWith(s))
            return upper.left(upper.size() - s.size());
    for (const QString& p : prefixes)
        if (upper.startsWith(p))
            return upper.mid(p.size());
    return upper;
}
}

// Negative values appear as their 64-bit two's complement, so -1 gives sixteen F digits whatever
// the width asked for, while 10 with 4 digits gives "000A".
QString AppHelpers::HexFormat(qint64 value, qint64 digits)
{
    return padded(QString::number(quint64(value), 16).toUpper(), digits);
}

QString AppHelpers::BinFormat(qint64 value, qint64 digits)
{
    return padded(QString::number(quint64(value), 2), digits);
}

qint64 AppHelpers::HexToInt(const QString& text)
{
    if (text.isEmpty())
        return 0;
    static const QStringList suffixes{QStringLiteral("HEX"), QStringLiteral("&XH"),
                                      QStringLiteral("XH"), QStringLiteral("H")};
    // Longer markers must stand before the shorter ones they begin with: were "H" tried first,
    // "HEX1F" would become "EX1F" and read as 14 instead of 31.
    static const QStringList prefixes{QStringLiteral("HEX"), QStringLiteral("&H"),
                                      QStringLiteral("XH"), QStringLiteral("HX"),
                                      QStringLiteral("H")};
    return leadingValue(withoutMarker(text.toUpper(), QStringLiteral("0X"), suffixes, prefixes), 16);
}

// Works like HexToInt in base 2: "0b101" gives 5, and "12" gives 1 because reading stops at the 2.
qint64 AppHelpers::BinToInt(const QString& text)
{
    if (text.isEmpty())
        return 0;
    static const QStringList suffixes{QStringLiteral("BIN"), QStringLiteral("&XB"),
                                      QStringLiteral("XB"), QStringLiteral("B")};
    static const QStringList prefixes{QStringLiteral("BIN"), QStringLiteral("&B"),
                                      QStringLiteral("XB"), QStringLiteral("BX"),
                                      QStringLiteral("B")};
    return leadingValue(withoutMarker(text.toUpper(), QStringLiteral("0B"), suffixes, prefixes), 2);
}

// Pairs of hex digits become bytes. White space ends a pair early, so a lone digit counts as a
// whole byte, whereas other characters are skipped without ending it: "1 2F" gives 01 2F, but
// "A-B" gives the single byte AB.
QByteArray AppHelpers::HexToString(const QString& text)
{
    QByteArray out;
    QString group;
    // An empty group adds nothing, so runs of white space produce no extra bytes.
    auto flush = [&] {
        if (group.size() == 1)
            group.prepend(QLatin1Char('0'));
        if (group.size() == 2)
            out.append(char(group.toUInt(nullptr, 16)));
        group.clear();
    };
    for (QChar c : text) {
        if (digitValue(c, 16) >= 0) {
            group.append(c.toUpper());
            if (group.size() == 2)
                flush();
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
                   || c == QLatin1Char('\n')) {
            flush();
        }
    }
    // Writes out a single digit left at the end of the text.
    flush();
    return out;
}

// Adds the base of a protocol word to the number: "DCC 3" gives 0xC003, and "MFX 0x10" gives
// 0x4000 + 16 = 0x4010. Blank text, or text with neither a hex marker nor a decimal digit, gives
// -1.
qint64 AppHelpers::StringToAddress(const QString& text, qint64 syntax)
{
    Q_UNUSED(syntax);
    if (text.trimmed().isEmpty())
        return -1;
    QString s = text.toUpper();
    qint64 base = 0;
    struct Word {
        const char* word;
        int minLength;
        qint64 base;
    };
    static const Word words[] = {{"DCC", 4, 0xC000}, {"MFX", 4, 0x4000}, {"SX", 3, 0x0800},
                                 {"MM", 3, 0}};
    // The first word found wins, and the search is not tied to the start of the text, so "3 DCC"
    // works too.
    for (const Word& w : words) {
        const QString word = QString::fromLatin1(w.word);
        if (s.size() >= w.minLength && s.contains(word)) {
            s.remove(word);
            base = w.base;
            break;
        }
    }
    // Word and spaces must be gone before the hex test, which looks only at the first and last
    // characters.
    s.remove(QLatin1Char(' '));
    const bool hex = (s.size() >= 3 && (s.startsWith(QLatin1String("0X")) || s.startsWith(QLatin1String("&H"))))
                  || (s.size() >= 2 && s.endsWith(QLatin1Char('H')))
                  || (s.size() >= 4 && s.endsWith(QLatin1String("HEX")));
    qint64 number = 0;
    if (hex) {
        number = HexToInt(s);
    } else {
        qsizetype i = 0;
        // Skips whatever precedes the first digit, a minus sign included, so "Nr. 12a" gives 12
        // and "-5" gives 5.
        while (i < s.size() && digitValue(s.at(i), 10) < 0)
            ++i;
        if (i >= s.size())
            return -1;
        number = leadingValue(s.mid(i), 10);
    }
    // Wrap rather than overflow on absurd input; real addresses are far from the limits.
    return qint64(quint64(base) + quint64(number));
}

// The whole text must be digits, unlike the number readers, which stop at the first other
// character. Signs, spaces and empty text give false.
bool AppHelpers::gmIsNumerical(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (digitValue(c, 10) < 0)
            return false;
    return true;
}

bool AppHelpers::gmIsHexNumerical(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (digitValue(c, 16) < 0)
            return false;
    return true;
}

// A marker is required: "1F" is false, "0x1F", "1FH" and "1FHEX" are true. Once "0X" matches, the
// rest must be pure hex digits, so "0x1FH" is false.
bool AppHelpers::gmIsHexCoded(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper.size() > 2 && upper.startsWith(QLatin1String("0X")))
        return gmIsHexNumerical(upper.mid(2));
    if (upper.size() > 1 && upper.endsWith(QLatin1Char('H')))
        return gmIsHexNumerical(upper.chopped(1));
    if (upper.size() >= 4 && upper.endsWith(QLatin1String("HEX")))
        return gmIsHexNumerical(upper.chopped(3));
    return false;
}

bool AppHelpers::gmIsLeapYear(qint64 year)
{
    // Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Position counts from 1, and anything lower is taken as 1. The one byte there gives way to the
// whole piece, so "ABC" with "XY" at 2 becomes "AXYC".
QByteArray AppHelpers::gmSetMidB(const QByteArray& text, qint64 position, const QByteArray& piece)
{
    if (text.isEmpty() && position <= 1)
        return piece;
    QByteArray copy = text;
    // A position past the end is reached by filling with zero bytes: "ABC" with "Z" at 5 gives
    // ABC, one zero byte, then Z.
    if (copy.size() < position)
        copy.append(QByteArray(qsizetype(position - copy.size()), '\0'));
    if (position <= 1)
        return piece + copy.mid(1);
    return copy.left(qsizetype(position - 1)) + piece + copy.mid(qsizetype(position));
}

// Fills a field of n bytes, so the result has 2n hex digits: "AB" with n = 4 gives "41420000". The
// limit counts UTF-8 bytes, not characters, and longer text is cut there.
QString AppHelpers::gmText2UTF8Hexed(const QString& text, qint64 n)
{
    if (n <= 0)
        return QString();
    QByteArray block(qsizetype(n), '\0');
    const QByteArray utf8 = text.toUtf8();
    std::copy_n(utf8.constData(), std::min<qsizetype>(utf8.size(), block.size()), block.data());
    return QString::fromLatin1(block.toHex().toUpper());
}

// ---- windows, menus and mouse --------------------------------------------------------------------

bool AppHelpers::gmIsContextualClick(const QMouseEvent* event)
{
    // On a release, buttons() no longer holds the released button, so button() is joined in.
    // Without an event the current global state is used.
    const Qt::MouseButtons buttons = event ? (event->button() | event->buttons())
                                           : QGuiApplication::mouseButtons();
    const Qt::KeyboardModifiers mods = event ? event->modifiers()
                                             : QGuiApplication::keyboardModifiers();
    if (buttons & Qt::RightButton)
        return true;
    // On macOS Qt reports the Control key as MetaModifier, which makes this the usual
    // Control-click.
    return (buttons & Qt::LeftButton) && (mods & Qt::MetaModifier);
}

void AppHelpers::SetWindowModified(QWidget* window, bool modified)
{
    if (!window)
        return;
    // Qt's own marker needs a "[*]" placeholder; without one only the state is kept.
    if (window->windowTitle().contains(QLatin1String("[*]")))
        window->setWindowModified(modified);
    else
        window->setAttribute(Qt::WA_WindowModified, modified);
    // For this language the title keeps no dot; only the state set above changes.
    if (app().gLanguage == 11)
        return;
    const QChar dot(0x00B7);
    QString title = window->windowTitle();
    if (modified) {
        // The check keeps repeated calls from adding a second dot. "Loks" becomes "Loks ·", and
        // the chop(2) below removes exactly that space and dot again.
        if (!(title.size() >= 3 && title.endsWith(dot)))
            title += QLatin1Char(' ') + QString(dot);
    } else if (title.size() > 2 && title.endsWith(dot)) {
        title.chop(2);
    }
    window->setWindowTitle(title);
}

void AppHelpers::gmMenuItemAppendWithoutIcon(QMenu* menu, const QString& text, qint64 value,
                                             qint64 current)
{
    if (!menu)
        return;
    if (text == QLatin1String("-")) {
        menu->addSeparator();
        return;
    }
    QAction* item = menu->addAction(text);
    // The value travels with the action, so whoever handles the chosen item can read it from
    // data().
    item->setData(value);
    item->setCheckable(true);
    item->setChecked(value == current);
}

// Maps the scroll bar onto the hidden part of the content and shifts the pixels already drawn. The
// caller must keep the result and pass it as lastOffset next time, or the shift will be wrong.
qint64 AppHelpers::gmScrollCanvas(QWidget* canvas, QScrollBar* scrollBar, qint64 contentHeight,
                                  qint64 lastOffset)
{
    if (!canvas || !scrollBar)
        return 0;
    const qint64 span = contentHeight - canvas->height();
    const qint64 maximum = scrollBar->maximum();
    // With content 1000, canvas 400, maximum 100 and value 50 the offset is 600 * 50 / 100 = 300;
    // coming from 240, the canvas moves by -60, that is, upwards. Multiplying first keeps the
    // integer division precise, and a maximum of 0 must not be divided by.
    const qint64 offset = maximum == 0 ? 0 : span * qint64(scrollBar->value()) / maximum;
    canvas->scroll(0, int(lastOffset - offset));
    return offset;
}

// ---- clipboard -------------------------------------------------------------------------------------

void AppHelpers::clipboardSetText(const QString& text)
{
    if (clipboardSetHook)
        clipboardSetHook(text);
    else
        QGuiApplication::clipboard()->setText(text);
}

// Reading and writing have separate hooks, so replacing the clipboard completely takes both.
QString AppHelpers::clipboardText()
{
    if (clipboardTextHook)
        return clipboardTextHook();
    return QGuiApplication::clipboard()->text();
}
