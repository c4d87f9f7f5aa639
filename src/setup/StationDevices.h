#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

// The station's device list ("/app/api/devs"): the storage media in it, where the station keeps
// loco icons of its own.
namespace stationdevices {
struct StorageMedium {
    QString name;
    QString path;   // mount point, without the icon folder below it
};

// Appends the media of the document, in document order. Returns false when the document is
// not a usable device list (not an object, or the station answered with an "error" member).
// Throws jsonreading::Refused, with the reason in the user's language, for text that is not
// JSON or nests too deep.
bool ReadStorageMedia(const QByteArray& reply, QVector<StorageMedium>* out);
}
