/*
 * Answers HTTP requests on the loopback address from bodies in memory or files under a root
 * directory, and can stay silent, send chunks or break off midway. After start(), each connection
 * collects bytes until the blank line that ends the headers; the target is then logged, handed to
 * the hook and answered. Only the request line's target matters, and an answer ends its
 * connection.
 */
#include "LocalHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QUrl>

#include <sys/socket.h>

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

bool LocalHttpServer::start()
{
    // Port 0 lets the system pick a free one.
    return server.listen(QHostAddress::LocalHost, 0);
}

void LocalHttpServer::onConnection()
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray& buf = pending[socket];
            buf += socket->readAll();
            const qsizetype end = buf.indexOf("\r\n\r\n");
            // A request may arrive in several pieces, so the buffer waits in pending for the rest.
            if (end < 0)
                return;
            const QList<QByteArray> first = buf.left(buf.indexOf("\r\n")).split(' ');
            // buf refers into pending and is invalid from here on, so the request line is copied
            // out first.
            pending.remove(socket);
            const QByteArray target = first.size() >= 2 ? first.at(1) : QByteArray("/");
            requests << QString::fromUtf8(target);
            if (onRequest)
                onRequest(QString::fromUtf8(target));
            if (!silent)
                answer(socket, target);
        });
    }
}

void LocalHttpServer::answer(QTcpSocket* socket, const QByteArray& target)
{
    // The query is cut off before decoding, so an encoded question mark stays part of the path.
    const QString path = QUrl::fromPercentEncoding(target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')));
    QByteArray body;
    bool found = false;
    if (files.contains(path)) {
        body = files.value(path);
        found = true;
    } else if (!root.isEmpty() && !path.contains(QLatin1String(".."))) {
        QFile f(QDir(root).filePath(path.mid(1)));
        if (f.open(QIODevice::ReadOnly)) {
            body = f.readAll();
            found = true;
        }
    }
    if (!found)
        body = notFoundBody;
    QByteArray head = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    head += "Connection: close\r\n";
    const bool cutShort = found && cut != Cut::None;
    const QByteArray sent = cutShort ? body.left(body.size() / 2) : body;
    QByteArray out;
    if (chunked && found) {
        out = head + "Transfer-Encoding: chunked\r\n\r\n";
        for (qsizetype p = 0; p < sent.size(); p += 7) {
            const QByteArray part = sent.mid(p, 7);
            out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
        }
        // Leaving out the closing zero chunk is what shows the client that the body is incomplete.
        if (!cutShort)
            out += "0\r\n\r\n";
    } else {
        // The length is that of the whole body, even when only half is sent.
        out = head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + sent;
    }
    socket->write(out);
    if (cutShort && cut == Cut::Reset) {
        // What was written goes out first; then the connection is dropped, not closed.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
            // bytesWritten can come several times; resetting before the buffer is empty would lose
            // the rest.
            if (socket->bytesToWrite() != 0)
                return;
            // A linger time of 0 makes the close a reset.
            const linger resetOnClose{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
            socket->abort();
        });
        return;
    }
    socket->disconnectFromHost();
}
