#pragma once
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 for tests: answers GET from a map of paths (or a folder),
// optionally in chunked transfer coding; unknown paths get the body "not found" with status 404,
// as the station's web server does. It can also stay silent to provoke a client time-out.
class LocalHttpServer : public QObject {
public:
    explicit LocalHttpServer(QObject* parent = nullptr);
    bool start();
    quint16 port() const { return server.serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    void setFile(const QString& path, const QByteArray& body) { files.insert(path, body); }
    void setFolder(const QString& folder) { root = folder; }
    bool chunked = false;
    bool silent = false;              // accept connections but never answer
    // Answers found files only in part: the first half of the body, then the connection ends,
    // closed (after the announced length or the chunks so far, short of the last) or reset.
    enum class Cut { None, Closed, Reset };
    Cut cut = Cut::None;
    QByteArray notFoundBody = "not found";
    QStringList requests;             // the request targets, decoded as sent
    std::function<void(const QString& target)> onRequest;  // runs before the answer is sent

private:
    void onConnection();
    void answer(QTcpSocket* socket, const QByteArray& target);

    QTcpServer server;
    QHash<QString, QByteArray> files;
    QString root;
    QHash<QTcpSocket*, QByteArray> pending;
};
