/*
 * Pins down how a list of recent paths orders, caps, captions and blanks its members. Each test
 * builds the list over a local limit passed by address, feeds it paths through add and compares
 * what the members then hold. The limit is declared before the list because the list goes on
 * reading it through that pointer.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "common/RecentFiles.h"

namespace {

// Walks the members themselves, not storedPaths(), so that members blanked by clearAll show up as
// empty strings.
QStringList tags(const RecentFiles& r)
{
    QStringList out;
    for (int i = 0; i < r.count(); ++i)
        out << r.member(i).tag;
    return out;
}

} // namespace

TEST(RecentFiles, AddFollowsTheMenuRules)
{
    struct Step {
        const char* path;
        bool toTop;
    };
    struct Case {
        const char* name;
        qint64 limit;
        std::vector<Step> steps;
        QStringList expected;   // every member's tag, blanks included
    } cases[] = {
        {"appending fills the list in order", 15, {{"/a", false}, {"/b", false}, {"/c", false}}, {"/a", "/b", "/c"}},
        {"to the top puts the newest first", 15, {{"/a", true}, {"/b", true}, {"/c", true}}, {"/c", "/b", "/a"}},
        {"a listed path moves up and is not doubled", 15,
         {{"/a", true}, {"/b", true}, {"/c", true}, {"/a", true}}, {"/a", "/c", "/b"}},
        {"appending a listed path changes nothing", 15, {{"/a", false}, {"/b", false}, {"/a", false}}, {"/a", "/b"}},
        {"a full list loses its last entry", 3,
         {{"/a", true}, {"/b", true}, {"/c", true}, {"/d", true}}, {"/d", "/c", "/b"}},
        {"appending to a full list changes nothing", 2, {{"/a", false}, {"/b", false}, {"/c", false}}, {"/a", "/b"}},
        {"the empty path is ignored", 15, {{"/a", true}, {"", true}, {"", false}}, {"/a"}},
        {"paths differing in case are different files", 15, {{"/A", true}, {"/a", true}}, {"/a", "/A"}},
    };
    // With limit 3, putting /a, /b and /c on top gives /c, /b, /a; /d then goes in front and /a
    // drops off the end. Appending at the limit is refused instead, so with limit 2 the list keeps
    // /a, /b.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 limit = c.limit;
        RecentFiles r(&limit);
        for (const Step& s : c.steps)
            r.add(QString::fromUtf8(s.path), s.toTop);
        EXPECT_EQ(tags(r), c.expected);
    }
}

TEST(RecentFiles, CaptionsEnablingAndWhatIsStored)
{
    qint64 limit = 15;
    RecentFiles r(&limit);
    r.add(QStringLiteral("/home/u/Anlage ü/lokomotive.cs2"), true);
    r.add(QStringLiteral("/home/u/gleisbild.cs2"), true);
    r.add(QStringLiteral("/home/u/folder/"), false);
    EXPECT_EQ(r.member(0).caption, QStringLiteral("gleisbild.cs2"));
    EXPECT_EQ(r.member(1).caption, QStringLiteral("lokomotive.cs2"));
    EXPECT_EQ(r.member(2).caption, QStringLiteral("/home/u/folder/")) << "no file name: the path itself";

    // A smaller limit read later (from the preferences file) hides and drops the members beyond it.
    limit = 2;
    // The new limit counts at once, without another add: index 1 lies below 2 and stays enabled,
    // index 2 does not. Member 2 still reports itself visible, yet storedPaths leaves it out.
    EXPECT_TRUE(r.isEnabled(1));
    EXPECT_FALSE(r.isEnabled(2));
    EXPECT_TRUE(r.isVisible(2));
    EXPECT_EQ(r.storedPaths(), QStringList({QStringLiteral("/home/u/gleisbild.cs2"),
                                            QStringLiteral("/home/u/Anlage ü/lokomotive.cs2")}));
    EXPECT_EQ(r.firstPaths(1), QStringList({QStringLiteral("/home/u/gleisbild.cs2")}));
    EXPECT_EQ(r.firstPaths(0), QStringList());
}

TEST(RecentFiles, ClearAllBlanksEveryMemberAndTellsTheMenu)
{
    qint64 limit = 15;
    RecentFiles r(&limit);
    r.add(QStringLiteral("/a.cs2"), true);
    r.add(QStringLiteral("/b.cs2"), true);
    // Attached after the two adds, so the count covers clearAll alone: one signal, although two
    // members are blanked.
    QSignalSpy spy(&r, &RecentFiles::changed);
    r.clearAll(QStringLiteral("none"));
    EXPECT_EQ(spy.count(), 1);
    ASSERT_EQ(r.count(), 2) << "members stay, blank";
    EXPECT_EQ(r.member(0).caption, QStringLiteral("none"));
    EXPECT_TRUE(r.member(0).tag.isEmpty());
    EXPECT_FALSE(r.isEnabled(0));
    EXPECT_FALSE(r.isVisible(1));
    EXPECT_TRUE(r.storedPaths().isEmpty());

    // Appending reuses the first blank member, so the count stays at two and the second remains
    // blank.
    r.add(QStringLiteral("/c.cs2"), false);
    EXPECT_EQ(tags(r), QStringList({QStringLiteral("/c.cs2"), QString()}));
}
