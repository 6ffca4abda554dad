/*
 * Checks the replacing of a file through a temporary copy, and the two clean-ups that remove what
 * an interrupted run left behind. Each test fills a GameFolder of its own on the real disk, calls
 * one of the functions and then looks at contents, permissions and folder listings. The clean-up
 * tests put near misses beside the real leftovers, so a pattern that matches too much fails as
 * surely as one that matches too little.
 */
#include "data/atomicfile.h"
#include "datafixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows links, so it gives the permissions of the target. The struct starts zeroed: if stat
// fails the result is 0, which equals none of the modes expected here.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Sets access and modification time alike. On a folder it must come after the last change to its
// entries, because creating an entry sets the modification time to now.
void setAge(const QString& path, int seconds)
{
    timespec when{time(nullptr) - seconds, 0};
    timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

QStringList allEntries(const QString& folder)
{
    // Hidden is needed because the temporary copies start with a dot and would otherwise go
    // unnoticed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBesideIt)
{
    GameFolder folder;
    folder.write("data/skript.txt", "alt\r\n");
    ::chmod(QFile::encodeName(folder.real("data/skript.txt")).constData(), 0640);
    std::optional<WrittenFile> written = replaceFile(folder.real("data/skript.txt"), "neu\r\n");
    ASSERT_TRUE(written);
    EXPECT_EQ(folder.read("data/skript.txt"), QByteArray("neu\r\n"));
    // Three letters plus CR and LF: the size counts bytes as written, without line end
    // translation.
    EXPECT_EQ(written->stamp.size, 5);
    EXPECT_EQ(modeOf(folder.real("data/skript.txt")), mode_t(0640)) << "the permissions of the old file";
    EXPECT_EQ(allEntries(folder.real("data")), QStringList({"skript.txt"}));
}

// An author's script file kept elsewhere under a link (a chain of two here): the replace happens in the
// folder of the file the links lead to, which keeps its permissions, and every link stays a link.
TEST(AtomicFile, AFileBehindLinksIsReplacedWhereItLiesAndTheLinksStay)
{
    GameFolder folder;
    folder.write("versioniert/skript.txt", "alt\r\n");
    ::chmod(QFile::encodeName(folder.real("versioniert/skript.txt")).constData(), 0604);
    folder.mkdir("data");
    // A relative target is resolved from the folder the link lies in, here the game folder; the
    // second link is absolute, so both kinds are followed.
    ASSERT_EQ(::symlink("versioniert/skript.txt", QFile::encodeName(folder.real("zwischen.txt")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(folder.real("zwischen.txt")).constData(),
                        QFile::encodeName(folder.real("data/skript.txt")).constData()), 0);
    EXPECT_EQ(writtenFile(folder.real("data/skript.txt")), folder.program() + "/versioniert/skript.txt");

    ASSERT_TRUE(replaceFile(folder.real("data/skript.txt"), "neu\r\n"));
    EXPECT_EQ(folder.read("versioniert/skript.txt"), QByteArray("neu\r\n"));
    EXPECT_EQ(modeOf(folder.real("versioniert/skript.txt")), mode_t(0604));
    for (const char* link : {"data/skript.txt", "zwischen.txt"}) {
        struct stat st {};
        // lstat looks at the link itself; stat would follow it and report a regular file.
        ASSERT_EQ(::lstat(QFile::encodeName(folder.real(link)).constData(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
    }
    EXPECT_EQ(allEntries(folder.real("data")), QStringList({"skript.txt"}));
    EXPECT_EQ(allEntries(folder.real("versioniert")), QStringList({"skript.txt"}));
}

TEST(AtomicFile, WriteLeftoversAreRemovedAndNothingElse)
{
    GameFolder folder;
    // The pattern is a dot, the file's name, ".fabelkraft-" and exactly six letters or digits,
    // looked for at several depths and below a folder with an umlaut.
    const QStringList leftovers = {".skript.txt.fabelkraft-AbC123", "data/.skript.txt.fabelkraft-zzzzzz",
                                   QString::fromUtf8("data/Spielstände/.Save1.ini.fabelkraft-Q1w2E3")};
    const QStringList kept = {
        "skript.txt",
        "skript.txt.AbCdEf",                 // a user's copy, named as other tools name theirs
        ".skript.txt.fabelkraft-AbC12",      // one letter short
        "skript.txt.fabelkraft-AbC123",      // not hidden
        ".skript.txt.fabelkraft-AbC123.bak", // something after it
        "data/.fabelkraft-AbC123",           // no name of its own
    };
    for (const QString& name : leftovers + kept)
        folder.write(name, "x");
    folder.mkdir("data/.ordner.fabelkraft-AbC123");
    GameFolder elsewhere;
    elsewhere.write(".fremd.ini.fabelkraft-AbC123", "not below the game");
    // A search that went through this link would find the matching file in the other folder and
    // delete it.
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.program()).constData(),
                        QFile::encodeName(folder.real("verweis")).constData()), 0);

    EXPECT_EQ(removeWriteLeftovers(folder.program()), leftovers.size());
    for (const QString& name : leftovers)
        EXPECT_FALSE(folder.exists(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(folder.exists(name)) << name.toStdString();
    EXPECT_TRUE(folder.exists("data/.ordner.fabelkraft-AbC123")) << "a folder is no copy";
    EXPECT_TRUE(QFileInfo::exists(elsewhere.real(".fremd.ini.fabelkraft-AbC123"))) << "links are not followed";
}

TEST(AtomicFile, ACopyThatARunningWriteHoldsStays)
{
    GameFolder folder;
    folder.write(".Save1.ini.fabelkraft-AbC123", "halb");
    const int fd = ::open(QFile::encodeName(folder.real(".Save1.ini.fabelkraft-AbC123")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // flock belongs to the open file description, so the clean-up meets this lock even within the
    // same process, as soon as it opens the file itself.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(removeWriteLeftovers(folder.program()), 0);
    EXPECT_TRUE(folder.exists(".Save1.ini.fabelkraft-AbC123"));
    ::close(fd);
    // Closing the only descriptor released the lock, so the same file now counts as a leftover.
    EXPECT_EQ(removeWriteLeftovers(folder.program()), 1) << "once the writer has gone";
}

TEST(AtomicFile, PlaceLeftoversOlderThanAMinuteAreRemoved)
{
    GameFolder temp;
    struct Case {
        const char* name;
        int age;       // seconds since the folder last changed
        bool subfolder;
        bool removed;
    };
    const Case cases[] = {
        {"fabelkraft-place-Ab12Cd", 120, false, true},
        {"fabelkraft-place-Xy34Zw", 5, false, false},    // a place load of a running program
        {"fabelkraft-place-Mn56Op", 120, true, false},   // holds more than files
        {"fabelkraft-place-kurz", 120, false, false},    // not the pattern
        {"fabelkraft-e2e.Ab12Cd", 120, false, false},
    };
    for (const Case& c : cases) {
        temp.write(QString("%1/objekte.txt").arg(c.name), "[Objekte]\r\n");
        if (c.subfolder)
            temp.mkdir(QString("%1/innen").arg(c.name));
        // Must stay last in the loop body: writing the file or making the subfolder afterwards
        // would make the folder look new.
        setAge(temp.real(c.name), c.age);
    }
    // Name and age both fit, so only its being a file keeps it.
    temp.write("fabelkraft-place-Qr78St", "a file, not a folder");
    setAge(temp.real("fabelkraft-place-Qr78St"), 120);

    EXPECT_EQ(removePlaceLeftovers(temp.program()), 1);
    for (const Case& c : cases)
        EXPECT_EQ(temp.exists(c.name), !c.removed) << c.name;
    EXPECT_TRUE(temp.exists("fabelkraft-place-Qr78St"));
}

} // namespace
