#pragma once
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

// The recent-file list as the File menu shows it: numbered members from 0 without gaps, each
// holding a path (its tag) and a caption (the file's name). Used members come first, the most
// recently opened at 0. The menu mirrors this model and rebuilds itself on `changed`.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    struct Member {
        QString tag;      // full path, empty for a blank member
        QString caption;  // file name, or the path when it names no file
    };

    // `limit` is the number of members kept and stored; read at every call, so a new value from
    // the preferences file takes effect at once.
    explicit RecentFiles(const qint64* limit, QObject* parent = nullptr);

    // Records `path`. With toTop it becomes member 0 (an equal member moves up, a full list loses
    // its last entry); without it, it fills the first free member below the limit, and a path
    // already listed or a full list changes nothing. The empty path is ignored.
    void add(const QString& path, bool toTop);
    // Blanks every member; member 0 then shows `emptyCaption`. No member is removed.
    void clearAll(const QString& emptyCaption);

    int count() const { return mMembers.size(); }
    const Member& member(int index) const { return mMembers.at(index); }
    // A member is offered when it lies below the limit and holds a path; shown when captioned.
    bool isEnabled(int index) const;
    bool isVisible(int index) const;
    // The paths to keep in the preferences file, in member order.
    QStringList storedPaths() const;
    // The first n listed paths, for opening at start.
    QStringList firstPaths(qint64 n) const;

    // Caption of a path; tests and the menu use the same rule. Defaults to the file's name.
    std::function<QString(const QString&)> captionFor;

signals:
    void changed();

private:
    void setMember(int index, const QString& path);
    void moveDown(int from);   // members from..1 take the member above them

    const qint64* mLimit;
    QVector<Member> mMembers;
};
