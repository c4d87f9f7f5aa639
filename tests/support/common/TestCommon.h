#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <ostream>

// What every test program shares, the ones that link a single lower library included: fixture and
// sample paths, waiting on the event loop, the test clock and the caption check. Nothing here
// needs the application object or a widget.
namespace testsupport {

// A missing caption table or key is a warning in the program and a failure in the tests, except
// while one of these lives: for tests that ask for a missing one on purpose.
class AllowCaptionWarnings {
public:
    AllowCaptionWarnings();
    ~AllowCaptionWarnings();
    AllowCaptionWarnings(const AllowCaptionWarnings&) = delete;
    AllowCaptionWarnings& operator=(const AllowCaptionWarnings&) = delete;
    static bool active();
};
// Makes a caption warning fail the running test (unless allowed above); the test mains install it
// before anything looks a caption up.
void failOnCaptionWarnings();

// Points fontconfig at tests/support/fonts.conf, which names only the fonts scripts/install-deps
// installs: text measures the same on every machine. Call before the Qt application exists.
void useTestFonts();

// The offscreen platform with the screens of tests/support/screens.json: a large primary screen
// (1600 x 1000) on which every window fits as it does on a usual desktop, a small one (800 x 600)
// to its right, for the windows that must fit a small screen, and right of that a medium one
// (1024 x 768), the smallest desktop screen the program's dialogs are made for. Qt takes the
// screens in the order of their names, the first for the primary one. Set as QT_QPA_PLATFORM
// before the Qt application exists.
QByteArray offscreenPlatform();

// Drives the test clock for its lifetime and puts the clock and the quitting flag back however
// the test ends.
struct SimulatedClock {
    SimulatedClock();
    ~SimulatedClock();
};

// Absolute path of a file under tests/fixtures.
QString fixturePath(const QString& relative);
// Writes `bytes` as the whole of the file at `path`; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);
// The genuine station files and captures are kept outside the repository: the folder named by
// TAVREL_SAMPLES, otherwise the one found beside the clone when the build was configured.
QString samplesDir();
// Absolute path of a file of that corpus.
QString samplePath(const QString& relative);
// Whether the corpus is there; tests that need it skip through SKIP_WITHOUT_SAMPLES().
bool haveSamples();

// While it lives, the program acts as the plain user "nobody" (effective ids 65534, no other
// groups), as a user who is not root meets its files; the ids go back when it ends. Needs root
// (`ready()` says whether the change was made); files the test sets up as root stay root's.
class PlainUser {
public:
    PlainUser();
    ~PlainUser();
    PlainUser(const PlainUser&) = delete;
    PlainUser& operator=(const PlainUser&) = delete;
    bool ready() const { return mReady; }
    static constexpr unsigned kId = 65534;

private:
    bool mReady = false;
    unsigned mGroups[64] = {};
    int mGroupCount = 0;
};

// A folder on a full disk, for tests of the writers: either a small file system of its own,
// mounted for the test and filled to its last byte, or a plain folder where the writers' seam
// makes the disk look full. Mounting needs the right to; where it is missing (CI), `ready()` is
// false and `whyNot()` says why, and the test skips through SKIP_WITHOUT_DISK.
class FullDisk {
public:
    enum class Kind { Seam, Mounted };
    explicit FullDisk(Kind kind);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ready() const { return mReady; }
    QString whyNot() const { return mWhyNot; }
    QString filePath(const QString& name) const;
    // Takes the space that is left, for the files put there before. The seam can leave `left`
    // bytes; a mounted disk is filled to its last byte whatever `left` says.
    void fill(qint64 left = 0);
    // Gives the space back, so that a test can write there again.
    void clear();
    static const char* nameOf(Kind kind) { return kind == Kind::Seam ? "seam" : "mounted"; }

private:
    Kind mKind;
    QString mRoot;
    bool mReady = false;
    bool mMounted = false;
    QString mWhyNot;
};
inline void PrintTo(FullDisk::Kind kind, std::ostream* os)
{
    *os << FullDisk::nameOf(kind);
}

// Lets the event loop run (deferred deletes included) until `predicate` holds or `timeoutMs` has
// passed; returns whether it holds. Tests wait through this instead of QTRY_*, whose failures go
// to QtTest's log, which a GoogleTest run never reads.
bool waitUntil(const std::function<bool()>& predicate, int timeoutMs = 5000);
}

// For a test body: skips the test, saying where the corpus was looked for, when it is absent.
#define SKIP_WITHOUT_SAMPLES()                                                                     \
    if (!testsupport::haveSamples())                                                               \
    GTEST_SKIP() << "genuine sample corpus not found at " << testsupport::samplesDir().toStdString() \
                 << " (set TAVREL_SAMPLES to its folder)"

// For a test body: skips the test, saying why, when its full disk could not be made.
#define SKIP_WITHOUT_DISK(disk)                                                                    \
    if (!(disk).ready())                                                                           \
    GTEST_SKIP() << "no small file system can be mounted here (" << (disk).whyNot().toStdString() \
                 << "); the same failure is tested through the writers' seam"

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
