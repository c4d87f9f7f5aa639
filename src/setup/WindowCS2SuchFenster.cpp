/*
 * Scans the network of the chosen card for a station and fills one list row from the first usable
 * answer. ScanNetworkForCS2 calls probe host by host; probe waits inside an event loop, so the
 * window can close or disappear while both are still on the call stack. For that reason closeEvent
 * sets cancelScan_ and aborts currentReply_, and a false result from a wait or a probe makes the
 * scan return without touching a member. RespondToGeraeteVRS reads the answer into the row that
 * Listbox1_CellClick later uses.
 */
#include "setup/WindowCS2SuchFenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStringDecoder>
#include <QTimer>

#include "channels/MachinePorts.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "common/TextInputString.h"
#include "controls/ControlFactory.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/GuardedWait.h"
#include "platform/ListBox.h"
#include "platform/SingleWindow.h"
#include "setup/WindowUDPSetup.h"

std::function<QUrl(const QString& host)> WindowCS2SuchFenster::probeUrlHook;
int WindowCS2SuchFenster::probeTimeoutMs = 1000;
qint64 WindowCS2SuchFenster::probeMaxBytes = 64 * 1024;

WindowCS2SuchFenster* WindowCS2SuchFenster::instance()
{
    return SingleWindow<WindowCS2SuchFenster>::instance([] { return new WindowCS2SuchFenster(); });
}

WindowCS2SuchFenster* WindowCS2SuchFenster::existing()
{
    return SingleWindow<WindowCS2SuchFenster>::existing();
}

WindowCS2SuchFenster::WindowCS2SuchFenster() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("WindowCS2SuchFenster"));
    // Closing also deletes the window, which is why a scan has to be told of it and why its waits
    // are tied to this object.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Scanning for CS2"));
    menus::installMenuBar(this, MenuBarCommunicateWindows::instance());
    auto* c = new QWidget(this);
    setCentralWidget(c);

    Listbox1 = controls::place(new ListBox(c), "Listbox1", 20, 12, 294, 116);
    Listbox1->SetColumnCount(3);
    Listbox1->SetHasHeading(true);
    Listbox1->SetColumnWidths(QStringLiteral("*,*,*"));
    PushButtonScan = controls::place(new QPushButton(QStringLiteral("Rechercher"), c), "PushButtonScan", 216, 146, 98, 20);
    ProgressWheelScanningNet =
        controls::place(new QProgressBar(c), "ProgressWheelScanningNet", 186, 148, 16, 16);
    // A range of 0 to 0 turns the bar into a busy indicator, as the scan reports no percentage.
    ProgressWheelScanningNet->setRange(0, 0);
    ProgressWheelScanningNet->setTextVisible(false);
    ProgressWheelScanningNet->hide();
    StaticTextInfoText = controls::place(new StaticTextExt(c), "StaticTextInfoText", 20, 136, 154, 38, 10);
    StaticTextInfoText->setWordWrap(true);
    StaticTextInfoText->hide();

    resize(334, 186 + menuBar()->sizeHint().height());
    setMinimumSize(250, 180);
    setMaximumSize(1024, 800);
    layout()->activate();

    connect(PushButtonScan, &QPushButton::clicked, this, [this] { PushButtonScan_Action(); });
    connect(Listbox1, &ListBox::CellClick, this,
            [this](qint64 row, qint64 column, int x, int y) { Listbox1_CellClick(row, column, x, y); });
    // Return starts a scan, as the default button of a dialog would.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* s = new QShortcut(QKeySequence(key), this);
        connect(s, &QShortcut::activated, PushButtonScan, &QPushButton::click);
    }
    menus::bind(this, QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
}

// ---- events -------------------------------------------------------------------------------------

bool WindowCS2SuchFenster::Listbox1_CellClick(qint64 row, qint64, qint64, qint64)
{
    if (row < 0 || row >= Listbox1->ListCount())
        return false;
    // existing() rather than instance(): a click must not create a set-up window. Without a
    // visible one the click does nothing and this window stays open.
    WindowUDPSetup* setup = WindowUDPSetup::existing();
    if (!setup || !setup->isVisible())
        return false;
    setup->EditFieldServerIP->setText(Listbox1->Cell(row, 0));
    close();
    return false;
}

void WindowCS2SuchFenster::PushButtonScan_Action()
{
    ScanNetworkForCS2();
}

void WindowCS2SuchFenster::Event_Activate()
{
    AdjustToLanguage();
}

void WindowCS2SuchFenster::changeEvent(QEvent* event)
{
    // ActivationChange also comes when the window loses the focus; only gaining it renews the
    // captions, which picks up a language changed meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QMainWindow::changeEvent(event);
}

void WindowCS2SuchFenster::Event_Resizing()
{
    AdjustControlsToWindowSize();
    update();
}

void WindowCS2SuchFenster::Event_Resized()
{
    Event_Resizing();
}

void WindowCS2SuchFenster::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void WindowCS2SuchFenster::Event_EnableMenuItems()
{
    if (MenuItem* item = MenuBarCommunicateWindows::instance().Find(QStringLiteral("FileClose")))
        item->Enabled = true;
}

void WindowCS2SuchFenster::closeEvent(QCloseEvent* event)
{
    // A running scan waits inside its probe; it ends there without touching this window again.
    cancelScan_ = true;
    // abort() makes the reply emit finished(), so the wait in probe need not run to its time-out.
    if (currentReply_)
        currentReply_->abort();
    event->accept();
}

// ---- scan ---------------------------------------------------------------------------------------

bool WindowCS2SuchFenster::probe(const QString& host, QString* answer)
{
    // Cleared first, so that each early way out leaves an empty answer, which the scan takes as
    // "no station here".
    answer->clear();
    const QUrl url = probeUrlHook ? probeUrlHook(host)
                                  : QUrl(QStringLiteral("http://") + host + QStringLiteral("/config/geraet.vrs"));
    QNetworkRequest request(url);
    // A redirect is not followed: the request stays with the host being probed, and the redirect
    // itself counts as its answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The reply belongs to this window's manager and goes with the window.
    const QPointer<QNetworkReply> reply = thisHTTPGetURL->get(request);
    // Lets closeEvent reach the request while this function waits.
    currentReply_ = reply;
    QByteArray body;
    bool failed = false;
    // The lambda writes to body and failed, which are locals of this call. It must not run after
    // the return, hence the disconnect() on the early way out below.
    connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        // Checked with each arriving piece, so an endless answer cannot pile up in memory. With
        // the initial limit, 65536 bytes pass and 65537 abort the request.
        if (body.size() > probeMaxBytes) {
            failed = true;
            reply->abort();
        }
    });
    // Milliseconds to ticks of 1/60 second, rounded up and at least 1: 1000 ms give 60 ticks, 17
    // ms give 2, and 0 ms still give 1.
    const qint64 timeoutTicks = qMax<qint64>(1, (qint64(probeTimeoutMs) * 60 + 999) / 1000);
    // A reply that has already finished will not emit finished() again, so waiting for it would
    // use up the whole time-out. User input stays queued during this wait.
    if (!reply->isFinished()
        && !waitForSignalFor(this, timeoutTicks, reply.data(), &QNetworkReply::finished,
                             QEventLoop::ExcludeUserInputEvents)) {
        // Only the reply is looked at, and only while it still exists: it must not write into
        // this function's locals after we return.
        if (reply) {
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
        return false;
    }
    // The wait ended before the reply did, so the time is up and the host counts as silent.
    if (!reply->isFinished()) {
        failed = true;
        reply->abort();
    }
    // Fetches what arrived after the last readyRead. An aborted reply is closed and can no longer
    // be read.
    if (!failed && reply->isOpen())
        body += reply->readAll();
    // Only a failed transport counts as no answer; an HTTP error page is an answer.
    if (reply->error() != QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0)
        failed = true;
    // The manager would otherwise keep the replies of up to 254 probes until the window goes.
    reply->deleteLater();
    currentReply_ = nullptr;
    // The size is tested again because the final read can lift the body over the limit. True with
    // an empty answer means that the scan goes on with the next host.
    if (failed || body.size() > probeMaxBytes)
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        *answer = text;
        return true;
    }
    // Not every Qt build knows windows-1252. Latin-1 is always there and differs from it only in
    // the bytes 80 to 9F.
    QStringDecoder cp1252("windows-1252");
    *answer = cp1252.isValid() ? QString(cp1252.decode(body)) : QString::fromLatin1(body);
    return true;
}

// Runs within the button's click and returns when the scan is over. Results of an earlier scan are
// removed even when no usable network card is found.
void WindowCS2SuchFenster::ScanNetworkForCS2()
{
    // A second press while a scan runs would share the list and the connection object.
    if (scanning_)
        return;
    Listbox1->DeleteAllRows();
    StaticTextInfoText->hide();
    if (!thisHTTPGetURL) {
        thisHTTPGetURL = new QNetworkAccessManager(this);
        // The hosts are on the local network, so a proxy set for the application is bypassed.
        thisHTTPGetURL->setProxy(QNetworkProxy::NoProxy);
    }
    auto& a = settings();
    QString own;
    // The stored card index may no longer fit the machine; own then stays empty and the scan ends
    // before it starts.
    if (a.gEthernetCard >= 0 && a.gEthernetCard < MachinePorts::AnzahlNetworkCards())
        own = MachinePorts::GetEthernetCardIPAddr(a.gEthernetCard);
    const QStringList fields = own.split(QLatin1Char('.'));
    if (own.isEmpty() || fields.size() < 3)
        return;
    // An own address a.b.c.d gives the prefix "a.b.c.", to which the loop adds the host number.
    const QString prefix = fields[0] + QLatin1Char('.') + fields[1] + QLatin1Char('.') + fields[2] + QLatin1Char('.');

    scanning_ = true;
    cancelScan_ = false;
    ProgressWheelScanningNet->show();
    // 0 and 255 are left out, being the network and broadcast addresses of a /24 network.
    for (int n = 1; n <= 254; ++n) {
        if (a.gAppIsQuitting || cancelScan_)
            break;
        // Return, not break: after a false result the window may be gone, and the lines behind the
        // loop write to its members. The same holds for probe below.
        if (!waitTicksFor(this, 0))
            return;
        // Asked again because the wait lets other events run, among them a close or a quit.
        if (a.gAppIsQuitting || cancelScan_)
            break;
        const QString host = prefix + QString::number(n);
        QString answer;
        if (!probe(host, &answer))
            return;
        // Keeps an answer that came in together with a close from being written into the closing
        // window.
        if (cancelScan_)
            break;
        // probe also hands over HTTP error pages, so a web server that merely lacks the file is
        // recognised here by its text.
        if (answer.isEmpty() || answer.contains(QLatin1String("404 - not found"), Qt::CaseInsensitive))
            continue;
        RespondToGeraeteVRS(host, answer);
        break;
    }
    scanning_ = false;
    ProgressWheelScanningNet->hide();
}

namespace {
// The text after the first "=" up to the next "=" or the end of the line.
QString secondField(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char('='));
    return parts.size() > 1 ? parts[1] : QString();
}
}

void WindowCS2SuchFenster::RespondToGeraeteVRS(const QString& address, const QString& answer)
{
    const qint64 row = Listbox1->AddRow(address);
    // Kept across the lines, because the article number may come before or after the serial
    // number. If it comes first, the serial line already uses the right digit.
    QString digit = QStringLiteral("2");
    if (row >= 0 && row < Listbox1->ListCount()) {
        TextInputString reader;
        reader.SetContents(answer);
        while (!reader.AtEOF()) {
            const QString line = reader.ReadLine();
            if (line.contains(QLatin1String(".sernum="), Qt::CaseInsensitive)) {
                Listbox1->SetCell(row, 1, QStringLiteral("CS") + digit + QStringLiteral(" #") + secondField(line));
            } else if (line.contains(QLatin1String(".hardvers="), Qt::CaseInsensitive)) {
                Listbox1->SetCell(row, 2, secondField(line));
            } else if (line.contains(QLatin1String(".articleno="), Qt::CaseInsensitive)) {
                const QString article = secondField(line).trimmed();
                if (article == QLatin1String("60216") || article == QLatin1String("60226"))
                    digit = QStringLiteral("3");
                else if (article == QLatin1String("60217") || article == QLatin1String("60227"))
                    digit = QStringLiteral("4");
                else
                    digit = QStringLiteral("2");
                const QString device = Listbox1->Cell(row, 1);
                // Replaces the digit in a cell written earlier: with article 60226, "CS2 #1234"
                // loses its first three characters and becomes "CS3" plus " #1234".
                if (!device.isEmpty())
                    Listbox1->SetCell(row, 1, QStringLiteral("CS") + digit + device.mid(3));
            }
        }
    }
    StaticTextInfoText->show();
}

// ---- captions and layout ----------------------------------------------------------------------

void WindowCS2SuchFenster::AdjustToLanguage()
{
    const auto& a = phrases();
    setWindowTitle(a.LanguageStringSearchForNetworkDevices());
    if (Listbox1->HasHeading()) {
        Listbox1->SetHeading(0, QStringLiteral("IP-") + a.LanguageStringAdresse());
        Listbox1->SetHeading(1, a.LanguageStringDevice());
        Listbox1->SetHeading(2, a.LanguageStringVersion());
    }
    PushButtonScan->setText(a.LanguageStringScan());
    StaticTextInfoText->setText(a.LanguageStringSelectElementFound());
    // Comes last, as the fitting depends on the captions just set.
    fittext::fitToText(this);
}

void WindowCS2SuchFenster::AdjustControlsToWindowSize()
{
    if (!centralWidget())
        return;
    const int w = centralWidget()->width();
    const int h = centralWidget()->height();
    // The button is placed first, since everything else is measured from it. A content area of 334
    // x 186 puts a 98 x 20 button at y = 186 - 20 - 20 = 146 and x = 334 - 98 - 20 = 216, the
    // list's left margin serving as the right one too.
    PushButtonScan->move(PushButtonScan->x(), h - PushButtonScan->height() - 20);
    PushButtonScan->move(w - PushButtonScan->width() - Listbox1->x(), PushButtonScan->y());
    ProgressWheelScanningNet->move(PushButtonScan->x() - 30, PushButtonScan->y() + 2);
    Listbox1->resize(w - 2 * Listbox1->x(), Listbox1->height());
    // The list ends as far above the button as it starts below the top edge: 146 - 2 x 12 = 122
    // high, so its lower edge is at 134.
    Listbox1->resize(Listbox1->width(), PushButtonScan->y() - 2 * Listbox1->y());
    StaticTextInfoText->move(StaticTextInfoText->x(), Listbox1->y() + Listbox1->height() + 8);
}
