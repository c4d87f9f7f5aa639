#include "LocalHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QUrl>

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

bool LocalHttpServer::start()
{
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
            if (end < 0)
                return;
            const QList<QByteArray> first = buf.left(buf.indexOf("\r\n")).split(' ');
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
    if (chunked && found) {
        head += "Transfer-Encoding: chunked\r\n\r\n";
        QByteArray out = head;
        for (qsizetype p = 0; p < body.size(); p += 7) {
            const QByteArray part = body.mid(p, 7);
            out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
        }
        out += "0\r\n\r\n";
        socket->write(out);
    } else {
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
        socket->write(head + body);
    }
    socket->disconnectFromHost();
}
