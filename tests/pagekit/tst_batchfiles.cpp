/*
 * Checks the two shell scripts BatchScripts writes beside a generated HTML page: a copy script
 * that copies the page and its listed files into the directory given as its first argument, and a
 * delete script that removes the page and its generated full-size pages. start_batch_files must
 * come first; it picks the scripts' names and writes each head with the page's own line.
 * add_copy_line and add_delete_line then queue lines in memory, and write_batch_files puts them on
 * disk. Tests compare exact bytes, run the scripts with /bin/sh, and cover name choice, control
 * characters, the create_batch_files setting, failures and every way a PageRun ends.
 */
#include "pagekit/batchfiles.h"
#include "pagekit/pagerun.h"
#include "pagekit/textfile.h"

#include "settings/program.h"

#include "testprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace mosaicon;

namespace {

// The copy script's head; %F stands for the test folder and is filled in by golden().
const QByteArray copyHead = "#!/bin/sh\n"
                            "# This batch file contains the file names associated with\n"
                            "# the html file '%F/My Pages/index.htm'.\n"
                            "#\n"
                            "# Supply the target directory on the command line to copy\n"
                            "# the files to a specified directory.\n"
                            "# *******************************************************\n";

// The delete script's head, with the same %F placeholder.
const QByteArray deleteHead = "#!/bin/sh\n"
                              "# This batch file contains the file names associated with\n"
                              "# the html file '%F/My Pages/index.htm'.\n"
                              "#\n"
                              "# The files below are the HTML files generated for the full\n"
                              "# size images that are displayed from the thumbnail links.\n"
                              "# *********************************************************\n";

// A page in a folder with a blank, and two images whose names hold a blank
// and a single quote, each with a thumbnail and a full-size page.
struct Fixture
{
    Fixture()
    {
        // Scripts are written only with this setting on; one test turns it off.
        settings().create_batch_files = true;
        // The page's folder, whose name holds a blank, and its thumbs sub-folder.
        QDir(tp.folder()).mkpath(QStringLiteral("My Pages/thumbs"));
    }

    QString page() const { return tp.path(QStringLiteral("My Pages/index.htm")); }
    QString at(const QString& name) const { return tp.path(QStringLiteral("My Pages/") + name); }
    QByteArray golden(const QByteArray& bytes) const
    {
        // Replaces every %F with the test folder, encoded by QFile::encodeName.
        return QByteArray(bytes).replace("%F", QFile::encodeName(tp.folder()));
    }

    // Starts the scripts for the page, queues the two thumbnails for copying and each full-size
    // page for copying and deleting, then writes them; the chain stops at the first step that
    // fails, leaving its reason in error.
    bool writeRun(QString* error)
    {
        return scripts.start_batch_files(page(), error) &&
               scripts.add_copy_line(at(QStringLiteral("thumbs/tn_a b.jpg")), error) &&
               scripts.add_copy_line(at(QStringLiteral("thumbs/tn_o'neil.jpg")), error) &&
               scripts.add_copy_line(at(QStringLiteral("a b.htm")), error) &&
               scripts.add_delete_line(at(QStringLiteral("a b.htm")), error) &&
               scripts.add_copy_line(at(QStringLiteral("o'neil.htm")), error) &&
               scripts.add_delete_line(at(QStringLiteral("o'neil.htm")), error) &&
               scripts.write_batch_files(error);
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a missing script compares as no bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before scripts, so it is built first and destroyed last.
    TestProgram tp;
    BatchScripts scripts;
};

int runScript(const QString& script, const QStringList& arguments)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), QStringList{script} + arguments);
    // Waits with no time limit; a crash or a failed wait gives -1 instead of an exit code.
    if (!sh.waitForFinished(-1) || sh.exitStatus() != QProcess::NormalExit)
        return -1;
    return sh.exitCode();
}

// How a run that published files ends.
enum class RunEnd
{
    PageWritten,
    Failed,
    Left
};

} // namespace

class TestBatchFiles : public QObject
{
    Q_OBJECT

private slots:
    void aRunWritesBothScriptsExactly()
    {
        Fixture f;
        QString error;
        // writeRun must succeed in full before the bytes are compared.
        QVERIFY2(f.writeRun(&error), qPrintable(error));
        // Written once: a later write with nothing new leaves the files alone.
        QVERIFY(QFile::remove(f.scripts.copy_batch_path));
        QVERIFY(f.scripts.write_batch_files(&error));
        QVERIFY(!QFileInfo::exists(f.scripts.copy_batch_path));
        // A line already queued is not taken again, so this write still writes nothing.
        f.scripts.add_copy_line(f.at(QStringLiteral("a b.htm")));
        QVERIFY(f.scripts.write_batch_files(&error));
        QVERIFY(!QFileInfo::exists(f.scripts.copy_batch_path));
        // A new line makes the next write produce the whole script again, every earlier line
        // included.
        QVERIFY(f.scripts.add_copy_line(f.at(QStringLiteral("c.htm"))));
        QVERIFY(f.scripts.write_batch_files(&error));

        // Each path is single-quoted, and a quote inside a name becomes '\'' : the quoting closes,
        // an escaped quote follows, and it reopens. "${1:?}" makes sh stop when no target is
        // given, and -- keeps names from being read as options. The page's line comes first, then
        // a blank line.
        QCOMPARE(Fixture::read(f.scripts.copy_batch_path),
                 f.golden(copyHead + "cp -- '%F/My Pages/index.htm' \"${1:?}\"/\n"
                                     "\n"
                                     "cp -- '%F/My Pages/thumbs/tn_a b.jpg' \"${1:?}\"/\n"
                                     "cp -- '%F/My Pages/thumbs/tn_o'\\''neil.jpg' \"${1:?}\"/\n"
                                     "cp -- '%F/My Pages/a b.htm' \"${1:?}\"/\n"
                                     "cp -- '%F/My Pages/o'\\''neil.htm' \"${1:?}\"/\n"
                                     "cp -- '%F/My Pages/c.htm' \"${1:?}\"/\n"));
        // The delete script holds only the page and the lines given to add_delete_line, each with
        // rm -f.
        QCOMPARE(Fixture::read(f.scripts.del_batch_path),
                 f.golden(deleteHead + "rm -f -- '%F/My Pages/index.htm'\n"
                                       "\n"
                                       "rm -f -- '%F/My Pages/a b.htm'\n"
                                       "rm -f -- '%F/My Pages/o'\\''neil.htm'\n"));
    }

    // The scripts are written once, at the run's end, however it ends: a run
    // that ends early still leaves the lines of what it published.
    void aRunLeavesScriptsForWhatItPublished_data()
    {
        QTest::addColumn<RunEnd>("end");
        QTest::addRow("the page is written") << RunEnd::PageWritten;
        QTest::addRow("the run fails") << RunEnd::Failed;
        QTest::addRow("the user leaves the window") << RunEnd::Left;
    }
    void aRunLeavesScriptsForWhatItPublished()
    {
        QFETCH(RunEnd, end);
        Fixture f;
        // A catalog run in the page's folder; its scripts are started here, and each published
        // file becomes a copy line.
        std::unique_ptr<PageRun> run = start_catalog_run(f.at(QString()));
        QVERIFY(run->scripts().start_batch_files(f.page()));
        run->publish(f.at(QStringLiteral("thumbs/tn_a b.jpg")));
        run->publish(f.at(QStringLiteral("a b.htm")));
        QVERIFY(run->scripts().add_delete_line(f.at(QStringLiteral("a b.htm"))));
        // The paths are kept before the switch, since the Left case destroys the run and its
        // scripts with it.
        const QString copyPath = run->scripts().copy_batch_path;
        const QString deletePath = run->scripts().del_batch_path;
        switch (end) {
        case RunEnd::PageWritten: {
            TextFile page;
            page.line(QStringLiteral("<html>"));
            QVERIFY(run->savePage(page, f.page()));
            break;
        }
        case RunEnd::Failed:
            f.tp.ui.expectMessage(QStringLiteral("The picture could not be copied."));
            run->fail(QStringLiteral("The picture could not be copied."));
            break;
        case RunEnd::Left:
            run->leave();
            run.reset();
            break;
        }
        // Every ending leaves the same two scripts.
        QCOMPARE(Fixture::read(copyPath),
                 f.golden(copyHead + "cp -- '%F/My Pages/index.htm' \"${1:?}\"/\n"
                                     "\n"
                                     "cp -- '%F/My Pages/thumbs/tn_a b.jpg' \"${1:?}\"/\n"
                                     "cp -- '%F/My Pages/a b.htm' \"${1:?}\"/\n"));
        QCOMPARE(Fixture::read(deletePath),
                 f.golden(deleteHead + "rm -f -- '%F/My Pages/index.htm'\n"
                                       "\n"
                                       "rm -f -- '%F/My Pages/a b.htm'\n"));
        VERIFY_DIALOGS(f.tp);
    }

    void scriptsLieBesideThePageWithFiveDigitNames()
    {
        Fixture f;
        QVERIFY(f.scripts.start_batch_files(f.page()));

        // cpy or del, exactly five digits, then .sh.
        const QRegularExpression copyName(QStringLiteral("^cpy[0-9]{5}\\.sh$"));
        const QRegularExpression deleteName(QStringLiteral("^del[0-9]{5}\\.sh$"));
        const QFileInfo copyInfo(f.scripts.copy_batch_path);
        const QFileInfo deleteInfo(f.scripts.del_batch_path);
        QVERIFY2(copyName.match(copyInfo.fileName()).hasMatch(), qPrintable(f.scripts.copy_batch_path));
        QVERIFY2(deleteName.match(deleteInfo.fileName()).hasMatch(), qPrintable(f.scripts.del_batch_path));
        // Both scripts lie in the page's own folder.
        QCOMPARE(copyInfo.absolutePath(), QFileInfo(f.page()).absolutePath());
        QCOMPARE(deleteInfo.absolutePath(), QFileInfo(f.page()).absolutePath());

        // The owner can read and run each script.
        for (const QString& script : {f.scripts.copy_batch_path, f.scripts.del_batch_path}) {
            const QFile::Permissions permissions = QFile::permissions(script);
            QVERIFY2(permissions.testFlag(QFile::ExeOwner), qPrintable(script));
            QVERIFY2(permissions.testFlag(QFile::ReadOwner), qPrintable(script));
        }
    }

    void aNameIsNeverHandedOutTwiceInOneRun()
    {
        Fixture f;
        // Seeding the name draw makes the same names come out again after a second seed of 7.
        seed_batch_file_names(7);
        QVERIFY(f.scripts.start_batch_files(f.page()));
        const QString firstCopy = f.scripts.copy_batch_path;
        const QString firstDelete = f.scripts.del_batch_path;
        // Once the first scripts are removed, the folder no longer holds those names, so only the
        // run's memory can refuse them.
        QVERIFY(QFile::remove(firstCopy));
        QVERIFY(QFile::remove(firstDelete));

        // The same draws again: only the memory of this run keeps them apart.
        seed_batch_file_names(7);
        QVERIFY(f.scripts.start_batch_files(f.page()));
        QVERIFY(f.scripts.copy_batch_path != firstCopy);
        QVERIFY(f.scripts.del_batch_path != firstDelete);
    }

    void aNameTakenInTheFolderIsPassedOver()
    {
        Fixture f;
        QDir(f.tp.folder()).mkpath(QStringLiteral("other"));
        // The first draw after seed 9, made in another folder, gives the name that is then planted
        // in My Pages.
        seed_batch_file_names(9);
        QVERIFY(f.scripts.start_batch_files(f.tp.path(QStringLiteral("other/page.htm"))));
        const QString takenName = QFileInfo(f.scripts.copy_batch_path).fileName();

        f.tp.write(QStringLiteral("My Pages/") + takenName, "keep me\n");
        seed_batch_file_names(9);
        QVERIFY(f.scripts.start_batch_files(f.page()));
        QVERIFY(QFileInfo(f.scripts.copy_batch_path).fileName() != takenName);
        // The planted file's contents are untouched.
        QCOMPARE(f.tp.read(QStringLiteral("My Pages/") + takenName), QByteArray("keep me\n"));
    }

    void aPathWithControlCharactersIsSkipped_data()
    {
        QTest::addColumn<QString>("name");
        // Each name holds a control character: a newline, a tab, a carriage return, or the delete
        // character.
        QTest::addRow("a newline inside the name") << QStringLiteral("a\nrm -rf x.jpg");
        QTest::addRow("a tab inside the name") << QStringLiteral("a\tb.jpg");
        QTest::addRow("a carriage return at the end") << QStringLiteral("ab.jpg\r");
        QTest::addRow("the delete character") << QStringLiteral("a\x7F.jpg");
    }

    void aPathWithControlCharactersIsSkipped()
    {
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(f.scripts.start_batch_files(f.page()));
        const QByteArray copyBefore = Fixture::read(f.scripts.copy_batch_path);
        const QByteArray deleteBefore = Fixture::read(f.scripts.del_batch_path);

        // Both adds accept the name; the line is held in memory.
        QVERIFY(f.scripts.add_copy_line(f.at(name)));
        QVERIFY(f.scripts.add_delete_line(f.at(name)));
        // Nothing reaches the disk before the scripts are written.
        QCOMPARE(Fixture::read(f.scripts.copy_batch_path), copyBefore);
        QVERIFY(f.scripts.write_batch_files());

        // Instead of the path, each script gets this comment line.
        const QByteArray skipped = "# skipped: a file name with control characters\n";
        QCOMPARE(Fixture::read(f.scripts.copy_batch_path), copyBefore + skipped);
        QCOMPARE(Fixture::read(f.scripts.del_batch_path), deleteBefore + skipped);
    }

    void aPageNameWithANewlineNeverBreaksTheHead()
    {
        Fixture f;
        // The newline in the page name shows as ? in the head's comment, and the page's own line
        // becomes the skip comment before the blank line.
        QVERIFY(f.scripts.start_batch_files(f.at(QStringLiteral("in\ndex.htm"))));
        const QByteArray head = f.golden(copyHead).replace("index.htm", "in?dex.htm");
        QCOMPARE(Fixture::read(f.scripts.copy_batch_path),
                 head + "# skipped: a file name with control characters\n\n");
    }

    void theCopyScriptCopiesAndTheDeleteScriptRemovesThePages()
    {
        Fixture f;
        // Names a careless quoting would expand or split.
        const QStringList images{QStringLiteral("a b.jpg"), QStringLiteral("o'neil.jpg"),
                                 QStringLiteral("$HOME `id`.jpg"), QStringLiteral("-n.jpg")};
        const QStringList pages{QStringLiteral("index.htm"), QStringLiteral("a b.htm"),
                                QStringLiteral("o'neil.htm")};
        // Each file holds its own name, so a copied file can be checked by its content.
        for (const QString& name : images + pages)
            f.tp.write(QStringLiteral("My Pages/") + name, name.toUtf8());

        QVERIFY(f.scripts.start_batch_files(f.page()));
        for (const QString& name : images)
            QVERIFY(f.scripts.add_copy_line(f.at(name)));
        // index.htm is left out here: starting the scripts already added the page.
        for (const QString& name : pages.mid(1)) {
            QVERIFY(f.scripts.add_copy_line(f.at(name)));
            QVERIFY(f.scripts.add_delete_line(f.at(name)));
        }
        QVERIFY(f.scripts.write_batch_files());

        // Without a destination the script stops before copying anything.
        QVERIFY(runScript(f.scripts.copy_batch_path, {}) != 0);
        const QString destination = f.tp.path(QStringLiteral("dest dir"));
        QVERIFY(QDir().mkpath(destination));
        // With a target, every image and page arrives under its own name with its own content.
        QCOMPARE(runScript(f.scripts.copy_batch_path, {destination}), 0);
        QStringList arrived = QDir(destination).entryList(QDir::Files, QDir::Name);
        QStringList expected = images + pages;
        expected.sort();
        QCOMPARE(arrived, expected);
        for (const QString& name : expected)
            QCOMPARE(Fixture::read(destination + u'/' + name), name.toUtf8());

        // The delete script removes the pages from the page's folder, index.htm included, leaves
        // the images, and leaves the copies in the destination alone.
        QCOMPARE(runScript(f.scripts.del_batch_path, {destination}), 0);
        for (const QString& name : pages)
            QVERIFY2(!QFileInfo::exists(f.at(name)), qPrintable(name));
        for (const QString& name : images)
            QVERIFY2(QFileInfo::exists(f.at(name)), qPrintable(name));
        QCOMPARE(QDir(destination).entryList(QDir::Files, QDir::Name), expected);
    }

    void withTheSettingOffNothingIsWrittenAndOldPathsStay()
    {
        Fixture f;
        QVERIFY(f.scripts.start_batch_files(f.page()));
        const QString oldCopy = f.scripts.copy_batch_path;
        const QString oldDelete = f.scripts.del_batch_path;
        const QByteArray copyBytes = Fixture::read(oldCopy);
        const QByteArray deleteBytes = Fixture::read(oldDelete);
        const QStringList before = QDir(f.at(QString())).entryList(QDir::Files);

        // With the setting off, every call below reports success, yet nothing is written and the
        // earlier paths stay.
        settings().create_batch_files = false;
        QVERIFY(f.scripts.start_batch_files(f.page()));
        QVERIFY(f.scripts.add_copy_line(f.at(QStringLiteral("x.jpg"))));
        QVERIFY(f.scripts.add_delete_line(f.at(QStringLiteral("x.htm"))));
        QVERIFY(f.scripts.write_batch_files());

        QCOMPARE(f.scripts.copy_batch_path, oldCopy);
        QCOMPARE(f.scripts.del_batch_path, oldDelete);
        QCOMPARE(Fixture::read(oldCopy), copyBytes);
        QCOMPARE(Fixture::read(oldDelete), deleteBytes);
        // No new file appeared in the page's folder.
        QCOMPARE(QDir(f.at(QString())).entryList(QDir::Files), before);
    }

    void aScriptThatCannotBeWrittenReportsWhy()
    {
        Fixture f;
        // The page's folder does not exist, so the scripts cannot be created.
        const QString page = f.tp.path(QStringLiteral("missing/index.htm"));
        QString error;
        QVERIFY(!f.scripts.start_batch_files(page, &error));
        // The error names the path the copy script was to take: missing/cpy followed by its
        // number.
        QVERIFY2(error.contains(f.tp.path(QStringLiteral("missing/cpy"))), qPrintable(error));

        // The lines wait in memory; writing the scripts fails again, naming them.
        QVERIFY(f.scripts.add_copy_line(f.at(QStringLiteral("a.jpg"))));
        QVERIFY(f.scripts.add_delete_line(f.at(QStringLiteral("a.htm"))));
        error.clear();
        // write_batch_files fails too and names the copy script's path.
        QVERIFY(!f.scripts.write_batch_files(&error));
        QVERIFY2(error.contains(f.scripts.copy_batch_path), qPrintable(error));

        // A script never started takes no line.
        BatchScripts unstarted;
        error.clear();
        // Without start_batch_files there is no delete script to take the line, and the error says
        // so.
        QVERIFY(!unstarted.add_delete_line(f.at(QStringLiteral("a.htm")), &error));
        QCOMPARE(error, QStringLiteral("No delete script has been started."));
    }
};

// No widget is used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestBatchFiles)
#include "tst_batchfiles.moc"
