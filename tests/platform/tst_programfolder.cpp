/*
 * Tests platform::programFolder, which picks the folder where the program keeps its files from the
 * folder its executable lies in. Each row of folder_data builds a layout under a temporary folder.
 * The layout may have a share/applications/mosaicon.desktop beside the executable's parent and may
 * have MOSAICON_HOME set. The result is compared with the executable folder, the per-user app data
 * folder or the home folder. init and cleanup both clear MOSAICON_HOME, so a row that sets it
 * cannot leak into the next.
 */
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace mosaicon;

class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void init() { qunsetenv("MOSAICON_HOME"); }
    void cleanup() { qunsetenv("MOSAICON_HOME"); }

    // Where the program keeps its files, by where its executable lies. The
    // folders are all writable here: only an installed layout sends the
    // files to the per-user folder.
    void folder_data()
    {
        QTest::addColumn<QString>("executable"); // under the scratch folder
        QTest::addColumn<bool>("desktopEntry");  // share/applications/mosaicon.desktop beside it
        QTest::addColumn<bool>("home");          // MOSAICON_HOME set
        QTest::addColumn<QString>("expected");   // "exe", "user" or "home"
        QTest::addRow("a built program keeps its files beside itself") << "build/bin" << false << false << "exe";
        QTest::addRow("a bin folder without a desktop entry beside it is a build's")
            << "bin" << false << false << "exe";
        QTest::addRow("an installed program keeps them in the per-user folder")
            << "bin" << true << false << "user";
        QTest::addRow("a desktop entry beside a folder not named bin is no installation")
            << "tools" << true << false << "exe";
        QTest::addRow("MOSAICON_HOME overrides an installed program's folder")
            << "bin" << true << true << "home";
    }
    void folder()
    {
        QFETCH(QString, executable);
        QFETCH(bool, desktopEntry);
        QFETCH(bool, home);
        QFETCH(QString, expected);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString exe = scratch.filePath(executable);
        QVERIFY(QDir().mkpath(exe));
        if (desktopEntry) {
            // The path is relative to the executable folder, so for "bin" it is
            // scratch/share/applications, a sibling of bin, and for "build/bin" it is
            // scratch/build/share/applications.
            const QString applications = QDir(exe).filePath(QStringLiteral("../share/applications"));
            QVERIFY(QDir().mkpath(applications));
            QFile entry(QDir(applications).filePath(QStringLiteral("mosaicon.desktop")));
            QVERIFY(entry.open(QIODevice::WriteOnly));
        }
        // This folder is never made by the test, so in the "home" row the call itself must leave
        // it in place for the final isDir check to pass.
        const QString homeFolder = scratch.filePath(QStringLiteral("home"));
        if (home)
            qputenv("MOSAICON_HOME", QFile::encodeName(homeFolder));

        const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Maps the row's expected name onto one of the three candidate paths.
        const QString want = expected == QLatin1String("exe")    ? exe
                             : expected == QLatin1String("user") ? user
                                                                 : homeFolder;
        QCOMPARE(platform::programFolder(exe), want);
        // Whichever folder is chosen must exist as a directory once programFolder returns.
        QVERIFY(QFileInfo(want).isDir());
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
