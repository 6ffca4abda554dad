// The user's folder for a game: under $XDG_DATA_HOME, named by the game's folder and its path.
#include "data/userfolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UserFolder, LiesUnderTheUsersDataFolderAndTellsGamesOfTheSameNameApart)
{
    QTemporaryDir home;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString one = userGameFolder(QStringLiteral("/spiele/wald"));
    // The ./ and the trailing slash name the same folder, so the path must be brought to one form
    // before the name is derived from it.
    const QString again = userGameFolder(QStringLiteral("/spiele/./wald/"));
    const QString other = userGameFolder(QStringLiteral("/anderswo/wald"));
    // isNull tells an unset variable from an empty one; the environment belongs to the whole
    // process, so later tests need it back.
    if (before.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", before);

    EXPECT_TRUE(one.startsWith(home.path() + "/fabelkraft/wald-")) << one.toStdString();
    EXPECT_EQ(one, again);
    EXPECT_NE(one, other);
    EXPECT_TRUE(other.startsWith(home.path() + "/fabelkraft/wald-"));
}

} // namespace
