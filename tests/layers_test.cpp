// The source folders are layers: a file includes headers of its own folder and of folders below it, never
// of one above, so no two folders include each other. The order, from the bottom: the data layer, the
// toolkit with its backends, the game context, the interpreter, the subsystems it serves, start-up and the
// event boundary, the checker that plays through them, the command table above everything its rows call,
// the editor, and the two programs.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QStringList kLayers = {"data",  "toolkit", "game", "script",   "achievements", "skin", "items",
                             "scene", "saves",   "app",  "check",    "language",     "editor", "main"};

QString folderOf(const QString& relative) { return relative.section(u'/', 0, 0); }

TEST(Layers, NoFolderIncludesOneAboveIt)
{
    const QDir src(QStringLiteral(FABELKRAFT_SOURCE_DIR "/src"));
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([a-z]+)/)"),
                                     QRegularExpression::MultilineOption);
    ASSERT_TRUE(src.exists());
    QStringList wrong;
    QDirIterator it(src.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = src.relativeFilePath(it.next());
        const QString folder = folderOf(relative);
        if (!relative.contains(u'/'))
            continue;
        const qsizetype layer = kLayers.indexOf(folder);
        ASSERT_GE(layer, 0) << "a folder without a layer: " << folder.toStdString();
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString included = m.next().captured(1);
            const qsizetype below = kLayers.indexOf(included);
            if (below < 0 || below > layer)
                wrong << relative + QStringLiteral(" includes ") + included;
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

} // namespace
