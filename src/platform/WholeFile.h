#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

// Replacing a file whole or not at all. Every file the program writes goes through here: the new
// content goes to a temporary file beside the target, and takes the target's place only once all
// of its bytes are known to be on the disk. Qt's own commit() cannot be trusted with that: it
// replaces the target even when the last buffered bytes could not be written (a full disk), and
// files of a few kilobytes stay in that buffer until then.
namespace wholefile {

// Why a file could not be written, as far as the program tells the user apart.
enum class Reason { None, DiskFull, NotPermitted, ReadOnlyDisk, NoSuchFolder, IsAFolder, ReadFailed, Other };

struct Failure {
    Reason reason = Reason::None;
    QString system;   // the system's own words
};

// The reason a system error text stands for.
Reason ReasonOf(const QString& systemText);

// A replacement in two steps, so that a second file (a backup) can be written in between and
// neither takes its place before both are complete.
class Replacement {
public:
    explicit Replacement(const QString& path);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Writes the new content (`fill` gives false when it could not) and makes sure that it is
    // on the disk. False, with the failure kept, when any of it could not be written.
    bool Write(const std::function<bool(QIODevice&)>& fill);
    bool Write(const QByteArray& bytes);
    // Puts the written content in the target's place. Only after a Write that succeeded.
    bool Put();
    // Drops what was written; the target stays as it was. Also what the destructor does.
    void Cancel();

    const Failure& failure() const { return mFailure; }

private:
    bool fail(const QString& system);

    QSaveFile mFile;
    Failure mFailure;
    bool mWritten = false;
};

// Both steps at once.
bool Replace(const QString& path, const QByteArray& bytes, Failure* failure = nullptr);

// For tests of the callers: while `bytes` is 0 or more, the disk holds that many bytes more in
// all (counted over every write), and then fails as a full disk does: what goes beyond is taken
// without complaint and lost, and the failure shows when the file is flushed. Negative gives
// the whole disk back.
void SetFreeSpaceForTest(qint64 bytes);
}
