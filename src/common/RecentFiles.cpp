/*
 * Keeps an ordered list in which used members come before blank ones, and reads the limit through
 * a pointer that must outlive the object. add() looks for the path first, then either shifts
 * members down and writes member 0, or fills the first blank one. isEnabled() and storedPaths()
 * apply the limit themselves, so entries beyond a lowered limit stay in memory but are neither
 * offered nor stored.
 */
#include "common/RecentFiles.h"

#include <QFileInfo>

RecentFiles::RecentFiles(const qint64* limit, QObject* parent)
    : QObject(parent), mLimit(limit), mMembers(1)
{
    captionFor = [](const QString& path) {
        const QString name = QFileInfo(path).fileName();
        return name.isEmpty() ? path : name;
    };
}

void RecentFiles::setMember(int index, const QString& path)
{
    mMembers[index].tag = path;
    mMembers[index].caption = captionFor(path);
}

void RecentFiles::moveDown(int from)
{
    // Runs from the bottom up so that each member is copied before it is overwritten: from = 2
    // copies 1 to 2, then 0 to 1, and leaves 0 for the caller to set.
    for (int k = from; k >= 1; --k) {
        // A step between two members of which one does not exist is skipped.
        if (k >= mMembers.size())
            continue;
        mMembers[k] = mMembers[k - 1];
    }
}

void RecentFiles::add(const QString& path, bool toTop)
{
    if (path.isEmpty())
        return;
    int i = 0;
    int found = -1;
    while (i < mMembers.size() && !mMembers[i].tag.isEmpty()) {
        if (mMembers[i].tag == path) {
            found = i;
            break;
        }
        ++i;
    }
    const qint64 limit = *mLimit;
    if (found >= 0) {
        if (!toTop)
            return;
        moveDown(found);
    } else if (i < limit) {
        // Blank members left by clearAll() are filled first; the vector grows only when none
        // remains.
        if (i >= mMembers.size())
            mMembers.resize(i + 1);
        if (!toTop) {
            setMember(i, path);
            emit changed();
            return;
        }
        moveDown(i);
    } else {
        if (!toTop)
            return;
        // The list is full: the last kept entry is lost.
        moveDown(int(qMin<qint64>(limit - 1, mMembers.size() - 1)));
    }
    setMember(0, path);
    emit changed();
}

void RecentFiles::clearAll(const QString& emptyCaption)
{
    for (Member& m : mMembers)
        m = Member();
    // Member 0 exists from the constructor on, and the vector never shrinks.
    mMembers[0].caption = emptyCaption;
    emit changed();
}

bool RecentFiles::isEnabled(int index) const
{
    return index >= 0 && index < mMembers.size() && index < *mLimit && !mMembers[index].tag.isEmpty();
}

bool RecentFiles::isVisible(int index) const
{
    return index >= 0 && index < mMembers.size() && !mMembers[index].caption.isEmpty();
}

QStringList RecentFiles::storedPaths() const
{
    QStringList out;
    for (int i = 0; i < mMembers.size() && i < *mLimit; ++i)
        if (!mMembers[i].tag.isEmpty())
            out << mMembers[i].tag;
    return out;
}

QStringList RecentFiles::firstPaths(qint64 n) const
{
    QStringList out;
    for (int i = 0; i < mMembers.size() && i < n; ++i)
        if (!mMembers[i].tag.isEmpty())
            out << mMembers[i].tag;
    return out;
}
