#pragma once
#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class ListBox;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class StaticTextExt;

// The station search: asks the hosts of the computer's own /24 network one after the other for
// the station's device description over HTTP and lists the first that answers; a click on the
// row hands its address to the set-up window. One window at a time, destroyed when closed.
class WindowCS2SuchFenster : public QMainWindow {
    Q_OBJECT
public:
    // The open window, or a new hidden one.
    static WindowCS2SuchFenster* instance();
    static WindowCS2SuchFenster* existing();

    // Where the request for a host goes. Unset: port 80 of the host itself. Tests send every
    // probe to a server on loopback instead.
    static std::function<QUrl(const QString& host)> probeUrlHook;
    // Time-out of one probe and the largest answer taken (a description is a few hundred bytes).
    static int probeTimeoutMs;
    static qint64 probeMaxBytes;

    ListBox* Listbox1 = nullptr;
    QPushButton* PushButtonScan = nullptr;
    QProgressBar* ProgressWheelScanningNet = nullptr;
    StaticTextExt* StaticTextInfoText = nullptr;
    QNetworkAccessManager* thisHTTPGetURL = nullptr;

    bool Listbox1_CellClick(qint64 row, qint64 column, qint64 x, qint64 y);
    void PushButtonScan_Action();
    void Event_Activate();
    void Event_Resizing();
    void Event_Resized();
    void Event_EnableMenuItems();
    void ScanNetworkForCS2();
    void RespondToGeraeteVRS(const QString& address, const QString& answer);
    void AdjustToLanguage();
    void AdjustControlsToWindowSize();

    bool Scanning() const { return scanning_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowCS2SuchFenster();
    // One GET, waited for; every failure gives an empty answer. False when the window went away
    // (or the program is quitting) during the wait: the caller then touches nothing of it.
    bool probe(const QString& host, QString* answer);

    bool scanning_ = false;
    bool cancelScan_ = false;
    QPointer<QNetworkReply> currentReply_;
};
