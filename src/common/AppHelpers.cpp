/*
 * Collects helpers for messages, exception reports, waits, window titles, menu items, scrolling
 * and the clipboard. Beeps, message boxes and clipboard access go to a hook when one is set and to
 * Qt otherwise, so code that calls these helpers can run without a real dialog or clipboard. Both
 * HandleException overloads build their text in ExceptionReportText and show it through
 * ErrorMsgBox, which beeps before it calls ShowMessage.
 */
#include "common/AppHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "common/Settings.h"
#include "platform/GuardedWait.h"
#include "platform/ListBox.h"

void AppHelpers::Beep()
{
    if (beepHook)
        beepHook();
    else
        QApplication::beep();
}

void AppHelpers::ShowMessage(const QString& text, QPointer<QMessageBox>* standing)
{
    // With a hook no box is made and `standing` is left untouched.
    if (messageHook) {
        messageHook(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, settings().gAppName, text, QMessageBox::Ok);
    // exec() blocks while it runs events, so this pointer is how other code can reach the open
    // box. The box lives on the stack; the QPointer becomes null by itself when the box is
    // destroyed on return.
    if (standing)
        *standing = &box;
    box.exec();
}

void AppHelpers::ErrorMsgBox(const QString& text, QPointer<QMessageBox>* standing)
{
    Beep();
    ShowMessage(text, standing);
}

// ---- exception report ------------------------------------------------------------------------

namespace {
struct ExceptionWords {
    const char* runtime;
    const char* unknown;
    const char* errorCode;
    const char* tail;
};

// Values 1 to 3 choose French, German and Italian; any other value gets English. The sets are
// static, so the returned reference stays valid.
const ExceptionWords& exceptionWords(qint64 language)
{
    static const ExceptionWords en{"runtime exception", "unknown exception", " Error Code: ",
                                   " - please save data and quit/restart this program!"};
    static const ExceptionWords fr{"exception d'exécution", "exception inconnue",
                                   " Code d'erreur : ",
                                   " - veuillez sauvegarder vos données et quitter/redémarrer ce "
                                   "programme !"};
    static const ExceptionWords de{"Laufzeitfehler", "unbekannte Ausnahme", " Fehlercode: ",
                                   " - bitte Daten sichern und dieses Programm beenden/neu "
                                   "starten!"};
    static const ExceptionWords it{"eccezione di runtime", "eccezione sconosciuta",
                                   " Codice di errore: ",
                                   " - si prega di salvare i dati e chiudere/riavviare questo "
                                   "programma!"};
    switch (language) {
    case 1: return fr;
    case 2: return de;
    case 3: return it;
    default: return en;
    }
}

// True when the error is one of the listed types or derives from one; the tests stop at the first
// match.
template <typename... Kinds>
bool isOneOf(const std::exception& e)
{
    return (... || (dynamic_cast<const Kinds*>(&e) != nullptr));
}

// The kinds of error the program knows, by names of its own: a library's type names carry its
// namespaces and version, which tell a user nothing. Empty for any other kind.
QString knownKind(const std::exception& e)
{
    // Every error of the JSON reader, whatever went wrong in the text.
    if (isOneOf<nlohmann::json::exception>(e))
        return QStringLiteral("JSONException");
    if (isOneOf<std::bad_alloc>(e))
        return QStringLiteral("OutOfMemoryException");
    // Both are siblings of std::invalid_argument under std::logic_error, so neither test catches
    // the other's errors. A failed at() on a vector, for example, is reported as out of bounds.
    if (isOneOf<std::out_of_range, std::length_error>(e))
        return QStringLiteral("OutOfBoundsException");
    if (isOneOf<std::invalid_argument>(e))
        return QStringLiteral("InvalidArgumentException");
    // std::bad_any_cast already derives from std::bad_cast, but std::bad_variant_access does not
    // and has to be named.
    if (isOneOf<std::bad_cast, std::bad_any_cast, std::bad_variant_access>(e))
        return QStringLiteral("TypeMismatchException");
    if (isOneOf<std::bad_optional_access, std::bad_weak_ptr, std::bad_function_call>(e))
        return QStringLiteral("NilObjectException");
    return QString();
}
}

// In English, a std::runtime_error with the message "x" at place "Load" gives "Load: runtime
// exception x Error Code: 0" and then the request to save and restart. A null `e` stands for
// something thrown that is no std::exception and gives "unknown exception".
QString AppHelpers::ExceptionReportText(const std::exception* e, const QString& place) const
{
    const ExceptionWords& w = exceptionWords(settings().gLanguage);
    QString kind;
    if (!e) {
        kind = QString::fromUtf8(w.unknown);
    } else {
        kind = knownKind(*e);
        if (kind.isEmpty()) {
            // Any other error carries its message; only a system error has a number of its own.
            const auto* se = dynamic_cast<const std::system_error*>(e);
            kind = QString::fromUtf8(w.runtime) + QLatin1Char(' ') + QString::fromUtf8(e->what())
                 + QString::fromUtf8(w.errorCode) + QString::number(se ? se->code().value() : 0);
        }
    }
    return place + QStringLiteral(": ") + kind + QString::fromUtf8(w.tail);
}

void AppHelpers::HandleException(const std::exception* e, const QString& place)
{
    ErrorMsgBox(ExceptionReportText(e, place));
}

// For a catch (...) block, where there is no exception object to describe.
void AppHelpers::HandleException(const QString& place)
{
    ErrorMsgBox(ExceptionReportText(nullptr, place));
}

// ---- waits --------------------------------------------------------------------------------------

bool AppHelpers::gmWaitTicks(qint64 n, const QObject* owner)
{
    // Without an owner the application object is passed in its place.
    return waitTicksFor(owner ? owner : QCoreApplication::instance(), n);
}

bool AppHelpers::gmWaitMilliseconds(qint64 ms, const QObject* owner)
{
    return waitMillisecondsFor(owner ? owner : QCoreApplication::instance(), ms);
}

// ---- windows, menus and mouse --------------------------------------------------------------------

bool AppHelpers::gmIsContextualClick(const QMouseEvent* event)
{
    // On a release, buttons() no longer holds the button just let go, so button() is added to it.
    // Without an event the current mouse and keyboard state is asked instead.
    const Qt::MouseButtons buttons = event ? (event->button() | event->buttons())
                                           : QGuiApplication::mouseButtons();
    const Qt::KeyboardModifiers mods = event ? event->modifiers()
                                             : QGuiApplication::keyboardModifiers();
    return ListBox::IsContextualClick(buttons, mods);
}

void AppHelpers::MarkMainWindowModified()
{
    if (mainWindow)
        SetWindowModified(mainWindow, true);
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
    // For this language value the title gets no dot; the modified state set above still holds.
    if (settings().gLanguage == 11)
        return;
    const QChar dot(0x00B7);
    QString title = window->windowTitle();
    // "Plan" becomes "Plan ·", and a second call finds the dot and adds no other. Clearing the
    // mark takes off two characters, the space and the dot, which gives "Plan" again. The length
    // tests keep a title that is nothing but a dot from being taken for a marked one.
    if (modified) {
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
    // A lone "-" makes a separator, and both numbers are ignored.
    if (text == QLatin1String("-")) {
        menu->addSeparator();
        return;
    }
    QAction* item = menu->addAction(text);
    // The value travels with the action, so whoever handles the choice can read it back from
    // data() without comparing texts.
    item->setData(value);
    item->setCheckable(true);
    item->setChecked(value == current);
}

qint64 AppHelpers::gmScrollCanvas(QWidget* canvas, QScrollBar* scrollBar, qint64 contentHeight,
                                  qint64 lastOffset)
{
    if (!canvas || !scrollBar)
        return 0;
    const qint64 span = contentHeight - canvas->height();
    const qint64 maximum = scrollBar->maximum();
    // Maps the bar's position onto the part of the content that does not fit. With content 1000,
    // canvas 400, maximum 100 and value 50 this is 600 * 50 / 100 = 300. Multiplying first keeps
    // the precision, and a maximum of 0 would otherwise divide by zero.
    const qint64 offset = maximum == 0 ? 0 : span * qint64(scrollBar->value()) / maximum;
    // Only the difference is moved: from a last offset of 240 to 300 the picture shifts up by 60.
    // The caller has to keep the returned offset and pass it as lastOffset next time, or the shift
    // will be wrong.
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

QString AppHelpers::clipboardText()
{
    // Reading has a hook of its own, so replacing only one of the two makes text be read from a
    // different place than it was written to.
    if (clipboardTextHook)
        return clipboardTextHook();
    return QGuiApplication::clipboard()->text();
}
