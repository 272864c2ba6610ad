/*
 * Drives the multi-drive search window over a main window and checks both sides of it. Each
 * fixture fills the main window's file list, loads the window through frm_multi_drive and queues
 * the pics folder. Tests then press the window's buttons: Command5 searches the queued folders,
 * Command12 is OK and hands the result list over, and Command13 is Cancel and gives the opening
 * list back. A search yields through platform::setDoEventsHook, so a hook can inspect the lists or
 * press buttons mid-search; cleanup clears it after each test. Directory profiles are saved,
 * reloaded and parsed line by line, and a damaged one must change nothing.
 */
#include "mainwindow/commandtable.h"
#include "mainwindow/mainform.h"
#include "mainwindow/multidrive.h"

#include "settings/dirprofile.h"
#include "settings/program.h"

#include "platform/events.h"
#include "platform/widgets/dirlistbox.h"
#include "platform/widgets/drivelistbox.h"

#include "listentries.h"
#include "testprogram.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace mosaicon;

// Qt Test runs each private slot as a test and calls cleanup after each one; a slot with a _data
// twin runs once for each row added there.
class TestMultiDrive : public QObject
{
    Q_OBJECT

    // Pictures in "pics" and "pics/sub"; the window opened over a main window
    // whose file list was loaded from a profile, in the profile's order.
    struct Fixture
    {
        // Declared first, so it is built before the main window and outlives it.
        TestProgram tp;
        MainForm form;
        // The main window's list when the window opens, unsorted; every Cancel must bring back
        // exactly these three entries in this order.
        const QStringList opening{"/p/8.jpg", "/p/1.jpg", "/q/3.jpg"};
        Fixture()
        {
            // Set before the window loads; the tests later expect *.jpg in the window's pattern
            // box and in the stored image type after OK.
            program().settings.last_image_type = QStringLiteral("*.jpg");
            // Two pictures, one per level, so a search without sub-folders finds one file and a
            // search with them finds two: pics/a.jpg first, then pics/sub/b.jpg.
            QDir(tp.folder()).mkpath(QStringLiteral("pics/sub"));
            tp.write(QStringLiteral("pics/a.jpg"), "x");
            tp.write(QStringLiteral("pics/sub/b.jpg"), "x");
            {
                // Blocking the pattern box's signals while it is filled keeps the additions from
                // reaching any slot connected to it.
                const QSignalBlocker quiet(form.filefilter());
                form.filefilter()->addItems(MainForm::patterns());
            }
            // Cleared first so the list holds only the three opening entries.
            form.itemlist()->clear();
            form.itemlist()->addItems(opening);
            frm_multi_drive.load();
            // Every test starts with pics in the window's directory box and in its queue, so the
            // Directory List title reads (1) before anything is pressed, as the duplicate and
            // damaged-profile tests check.
            window()->filedir()->setPath(tp.path(QStringLiteral("pics")));
            window()->add_directory();
        }
        // The destructor body runs before the members are destroyed, so the window is unloaded
        // while the main window and the test folder still exist.
        ~Fixture() { frm_multi_drive.unload(); }
        MultiDrive* window() { return frm_multi_drive.load(); }
    };

private slots:
    // Hooks capture a test's locals by reference; clearing the hook here keeps a finished test's
    // lambda from running during the next one.
    void cleanup() { platform::setDoEventsHook({}); }

    void searchFillsTheFileListAndOkHandsItToTheMainWindow()
    {
        Fixture f;
        MultiDrive* w = f.window();
        w->subdir()->setChecked(true);
        // add_files runs the whole search before returning; with sub-folders on, pics is searched
        // and then pics/sub, which that search queued.
        w->add_files();
        const QStringList found{f.tp.path("pics/a.jpg"), f.tp.path("pics/sub/b.jpg")};
        QCOMPARE(listEntries(w->fles()), found);
        // Both group titles carry counts: two files found, and a queue emptied as each folder was
        // searched.
        QCOMPARE(w->selectedfiles()->title(), QStringLiteral("File List (2)"));
        QCOMPARE(w->selecteddirs()->title(), QStringLiteral("Directory List (0)"));
        // Putting the main window in its logo view first means the visibility checks below show
        // that OK restores its browsing controls.
        f.form.showLogoView(QString());
        w->button(QStringLiteral("Command12"))->click();
        QCOMPARE(listEntries(f.form.itemlist()), found);
        // All four browsing controls come back, the pattern list too.
        QVERIFY(f.form.itemlist()->isVisibleTo(&f.form));
        QVERIFY(f.form.filedir()->isVisibleTo(&f.form));
        QVERIFY(f.form.filedrive()->isVisibleTo(&f.form));
        QVERIFY(f.form.filefilter()->isVisibleTo(&f.form));
        // The search ended in the sub-folder, and so did the directory box.
        QCOMPARE(QString(settings().last_directory), f.tp.path("pics/sub"));
        VERIFY_DIALOGS(f.tp);
    }

    void theDirectoryBoxEndsWhereTheSearchEnded_data()
    {
        // Each row gives the folders queued, whether sub-folders are searched, the folder both
        // directory boxes must end in, and the expected title of the Source group.
        QTest::addColumn<QStringList>("queue");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("source");
        // With sub-folders, pics and then pics/sub are entered, so the boxes end in pics/sub and
        // Source reads (2).
        QTest::addRow("with sub-folders it ends in the last sub-folder searched")
            << QStringList{"pics"} << true << "pics/sub" << "Source (2)";
        // The missing folder gone is never entered, so the boxes stay on pics and Source reads
        // (1).
        QTest::addRow("a folder that cannot be entered leaves it on the one before")
            << QStringList{"pics", "gone"} << false << "pics" << "Source (1)";
    }
    void theDirectoryBoxEndsWhereTheSearchEnded()
    {
        QFETCH(QStringList, queue);
        QFETCH(bool, subfolders);
        QFETCH(QString, last);
        QFETCH(QString, source);
        Fixture f;
        f.tp.write(QStringLiteral("pics/sub/c.jpg"), "x");
        MultiDrive* w = f.window();
        // The box starts elsewhere, as a loaded directory profile leaves it.
        w->filedir()->setPath(f.tp.folder());
        // The fixture's queued pics is replaced by the row's folders, in order.
        w->dirs()->clear();
        for (const QString& dir : queue)
            w->dirs()->addItem(f.tp.path(dir));
        w->subdir()->setChecked(subfolders);

        w->button(QStringLiteral("Command5"))->click();

        // The window's box, its Source title, the emptied queue and the main window's box are all
        // checked, since the main window follows the window's browsing.
        QCOMPARE(w->filedir()->path(), f.tp.path(last));
        QCOMPARE(w->source()->title(), source);
        QCOMPARE(w->selecteddirs()->title(), QStringLiteral("Directory List (0)"));
        QCOMPARE(f.form.filedir()->path(), f.tp.path(last));
        // OK then stores that same folder as the last directory.
        w->button(QStringLiteral("Command12"))->click();
        QCOMPARE(QString(settings().last_directory), f.tp.path(last));
        VERIFY_DIALOGS(f.tp);
    }

    void pressesDuringASearch_data()
    {
        // An empty press means closing by the frame, done with reject(); the other presses name a
        // button. stops is the expected keep_processing inverted, and handsOver tells whether OK
        // gave the found files to the main window.
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("stops");
        QTest::addColumn<bool>("handsOver");
        QTest::addRow("closing by the frame is Cancel: the search stops and hands nothing over")
            << QString() << true << false;
        QTest::addRow("OK stops the search and hands over what it found")
            << "Command12" << true << true;
        QTest::addRow("Cancel stops the search and hands nothing over")
            << "Command13" << true << false;
        QTest::addRow("Stop Processing stops the search") << "Command11" << true << false;
        // Clear List is refused, so the search goes on to the end.
        QTest::addRow("Clear List is refused while the search runs")
            << "Command7" << false << false;
    }
    void pressesDuringASearch()
    {
        QFETCH(QString, press);
        QFETCH(bool, stops);
        QFETCH(bool, handsOver);
        Fixture f;
        MultiDrive* w = f.window();
        // The queue is now pics then pics/sub, so the search still has a second folder to go when
        // a button is pressed.
        w->dirs()->addItem(f.tp.path("pics/sub"));
        // The main list as the fixture left it, before any search.
        const QStringList before = listEntries(f.form.itemlist());
        int yields = 0;
        // Runs each time the search yields; only the first yield acts, so each press is made once,
        // while pics/a.jpg is the only result found.
        platform::setDoEventsHook([&] {
            if (++yields > 1)
                return;
            QVERIFY(w->searching());
            // A second search on the same queue is refused while this one runs.
            w->button(QStringLiteral("Command5"))->click();
            if (press.isEmpty())
                w->reject();
            else
                w->button(press)->click();
        });
        // The hook fires from inside this call, so the search is still running when the buttons
        // are pressed.
        w->add_files();
        // Every press leaves the search ended; keep_processing is false after a stopping press and
        // stays true after the refused Clear List.
        QVERIFY(!w->searching());
        QCOMPARE(w->keep_processing, !stops);
        // No case leaves anything in the main window's templist.
        QVERIFY(f.form.templist.isEmpty());
        // The one file found before the first yield.
        const QStringList first{f.tp.path("pics/a.jpg")};
        // OK hands over only a.jpg, Cancel and the frame restore the opening list, Stop leaves the
        // main list as it was before the search, and the refused Clear List lets the search
        // finish.
        if (handsOver)
            QCOMPARE(listEntries(f.form.itemlist()), first);
        else if (press == "Command13" || press.isEmpty())
            QCOMPARE(listEntries(f.form.itemlist()), f.opening);
        else if (stops)
            QCOMPARE(listEntries(f.form.itemlist()), before);
        else // the main window browses the last folder searched, as the directory box does
            QCOMPARE(listEntries(f.form.itemlist()), QStringList{f.tp.path("pics/sub/b.jpg")});
        if (press == "Command11") {
            // The folder in work stays queued and the files found are kept.
            QCOMPARE(listEntries(w->dirs()),
                     (QStringList{f.tp.path("pics"), f.tp.path("pics/sub")}));
            QCOMPARE(listEntries(w->fles()), first);
        } else if (!stops) {
            QCOMPARE(listEntries(w->fles()),
                     (QStringList{f.tp.path("pics/a.jpg"), f.tp.path("pics/sub/b.jpg")}));
        }
    }

    void aDirectoryProfileKeepsCommasAndSettings()
    {
        Fixture f;
        MultiDrive* w = f.window();
        // A folder whose name holds a comma and a blank must survive the round trip as one folder.
        const QString comma = f.tp.path(QStringLiteral("x, y"));
        QDir().mkpath(comma);
        w->dirs()->addItem(comma);
        w->subdir()->setChecked(true);
        const QString name = f.tp.path(QStringLiteral("Trip"));
        f.tp.ui.expectFile(QStringLiteral("Save Sub-Directory/Multi-Drive Profile"), name);
        w->saveDirectoryProfile();
        // The profile is CRLF text: FILTER, SUBDIR and VOLUME lines, then one queued folder per
        // line, pics first; the name Trip was given .dpr.
        QCOMPARE(f.tp.read(QStringLiteral("Trip.dpr")),
                 "FILTER: *.jpg\r\nSUBDIR: 1\r\nVOLUME: 0\r\n" + f.tp.path("pics").toUtf8() +
                     "\r\n" + comma.toUtf8() + "\r\n");
        // Changing the queue, the check box and the results before loading shows that the load
        // restores the first two and clears the results.
        w->dirs()->clear();
        w->subdir()->setChecked(false);
        w->fles()->addItem(QStringLiteral("stale"));
        f.tp.ui.expectFile(QStringLiteral("Load Sub-Directory/Multi-Drive Profile"), name + ".dpr");
        w->loadDirectoryProfile();
        QCOMPARE(listEntries(w->dirs()), (QStringList{f.tp.path("pics"), comma}));
        QCOMPARE(w->fles()->count(), 0);
        QVERIFY(w->subdir()->isChecked());
        QCOMPARE(w->filefilter()->currentText(), QStringLiteral("*.jpg"));
        VERIFY_DIALOGS(f.tp);
    }

    // No fixture here: the window must be opened by the command, so it is not loaded beforehand.
    void theLocateKeyOpensTheWindowAndOkFillsTheFileList()
    {
        TestProgram tp;
        MainForm form;
        QDir(tp.folder()).mkpath(QStringLiteral("pics/sub"));
        tp.write(QStringLiteral("pics/sub/b.jpg"), "x");
        // The callback runs while the window is shown modally; it queues pics, searches with
        // sub-folders and presses OK.
        tp.ui.expectModal(QStringLiteral("FORM_MULTI_DRIVE"), [&](QObject* object) {
            auto* w = qobject_cast<MultiDrive*>(object);
            QVERIFY(w);
            w->filedir()->setPath(tp.path(QStringLiteral("pics")));
            w->add_directory();
            w->subdir()->setChecked(true);
            w->button(QStringLiteral("Command5"))->click();
            w->button(QStringLiteral("Command12"))->click();
        });
        // Pressing the localfile command opens the window; by the time press returns, the window
        // is unloaded and the main list holds the one file found.
        MainForm::commands().press(form, QStringLiteral("localfile"));
        QVERIFY(!frm_multi_drive.isLoaded());
        QCOMPARE(listEntries(form.itemlist()), QStringList{tp.path("pics/sub/b.jpg")});
        VERIFY_DIALOGS(tp);
    }

    void aTypedPatternIsSearchedFor()
    {
        Fixture f;
        f.tp.write(QStringLiteral("pics/c.gif"), "x");
        MultiDrive* w = f.window();
        // A pattern typed into the box, in capitals and not among the box's items, is still used:
        // only c.gif is found and the jpg is passed over.
        w->filefilter()->setEditText(QStringLiteral("*.GIF"));
        w->add_files();
        QCOMPARE(listEntries(w->fles()), QStringList{f.tp.path("pics/c.gif")});
    }

    void addingAFolderTwiceKeepsItOnce()
    {
        Fixture f;
        // The fixture already queued pics; adding the same folder again leaves the queue and its
        // count unchanged.
        f.window()->add_directory();
        QCOMPARE(listEntries(f.window()->dirs()), QStringList{f.tp.path("pics")});
        QCOMPARE(f.window()->selecteddirs()->title(), QStringLiteral("Directory List (1)"));
    }

    // The main window follows the window's browsing, which rebuilds its file
    // list; Cancel gives that list back and leaves the browsing where it went.
    void cancelGivesBackTheOpeningList_data()
    {
        // press is clicked before leaving (empty for nothing), way names how the window is left,
        // and last is the folder the browsing ends in.
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("way"); // out of the window
        QTest::addColumn<QString>("last");
        QTest::addRow("with nothing done") << QString() << "Cancel" << "pics";
        // Loading a file-list profile only fills the result list; the browsing stays on pics.
        QTest::addRow("after a file-list profile loaded into the result list")
            << "Command9" << "Cancel" << "pics";
        QTest::addRow("after a search with sub-folders") << "Command5" << "Cancel" << "pics/sub";
        QTest::addRow("File > Cancel after a search") << "Command5" << "menu" << "pics/sub";
        QTest::addRow("the close box after a search") << "Command5" << "close box" << "pics/sub";
        QTest::addRow("Escape after a search") << "Command5" << "Escape" << "pics/sub";
        QTest::addRow("after Clear List of the results") << "Command7" << "Cancel" << "pics";
    }
    void cancelGivesBackTheOpeningList()
    {
        QFETCH(QString, press);
        QFETCH(QString, way);
        QFETCH(QString, last);
        Fixture f;
        MultiDrive* w = f.window();
        // Shown, so the frame close, Escape and the visibility check act on a real window.
        w->show();
        w->subdir()->setChecked(true);
        // The pattern matching both gif and jpg, chosen as a user would choose it.
        const int both = w->filefilter()->findText(QStringLiteral("*.gif;*.jpg"));
        w->filefilter()->setCurrentIndex(both);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run
        // the window's response to a user's choice.
        emit w->filefilter()->activated(both);
        if (press == "Command9") {
            // A one-line file-list profile naming pics/a.jpg, and the answer for the file dialog
            // that Command9 opens.
            f.tp.write(QStringLiteral("eight.fpr"), f.tp.path("pics/a.jpg").toUtf8() + "\r\n");
            f.tp.ui.expectFile(QStringLiteral("Load File List Profile"), f.tp.path("eight.fpr"));
        }
        // An extra result, so Clear List has something to clear.
        w->fles()->addItem(QStringLiteral("/r/2.jpg"));
        if (!press.isEmpty())
            w->button(press)->click();
        // The main window followed the window all along.
        QVERIFY(listEntries(f.form.itemlist()) != f.opening);
        // Clear List leaves the cleared entry at the end of the main window's templist.
        if (press == "Command7")
            QVERIFY(f.form.templist.endsWith(QStringLiteral("/r/2.jpg")));
        if (way == "menu")
            w->findChild<QAction*>(QStringLiteral("menuFileItem_98"))->trigger();
        else if (way == "close box")
            QVERIFY(w->close());
        else if (way == "Escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->button(QStringLiteral("Command13"))->click();

        // Whichever way out, the window is hidden and the main list is the opening one again,
        // while the folder, the pattern and the stored settings stay where the browsing went.
        QVERIFY(!w->isVisible());
        QCOMPARE(listEntries(f.form.itemlist()), f.opening);
        QCOMPARE(f.form.filedir()->path(), f.tp.path(last));
        QCOMPARE(f.form.filefilter()->currentText(), QStringLiteral("*.gif;*.jpg"));
        QCOMPARE(QString(settings().last_directory), f.tp.path(last));
        QCOMPARE(QString(settings().last_image_type), QStringLiteral("*.gif;*.jpg"));
        VERIFY_DIALOGS(f.tp);
    }

    void stopProcessingStopsLoadingAFileProfile()
    {
        Fixture f;
        MultiDrive* w = f.window();
        // Four existing pictures, listed one per CRLF line in four.fpr.
        QByteArray profile;
        for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg"}) {
            f.tp.write(name, "x");
            profile += f.tp.path(name).toUtf8() + "\r\n";
        }
        f.tp.write("four.fpr", profile);
        int yields = 0;
        // Stop is pressed while the second line yields to the window.
        platform::setDoEventsHook([&] {
            if (++yields == 2)
                w->button(QStringLiteral("Command11"))->click();
        });
        f.tp.ui.expectFile(QStringLiteral("Load File List Profile"), f.tp.path("four.fpr"));
        w->button(QStringLiteral("Command9"))->click();
        VERIFY_DIALOGS(f.tp);
        // Lines yield as they are added, so Stop at the second yield keeps two of the four: 1.jpg
        // and 2.jpg.
        QCOMPARE(listEntries(w->fles()), (QStringList{f.tp.path("1.jpg"), f.tp.path("2.jpg")}));
        QCOMPARE(w->selectedfiles()->title(), QStringLiteral("File List (2)"));

        // The next load is not stopped by the last Stop.
        platform::setDoEventsHook({});
        f.tp.ui.expectFile(QStringLiteral("Load File List Profile"), f.tp.path("four.fpr"));
        w->button(QStringLiteral("Command9"))->click();
        VERIFY_DIALOGS(f.tp);
        QCOMPARE(w->fles()->count(), 4);
    }

    // The lists take what the search found before the window gets to repaint,
    // not once at the end: the queue loses its searched folders from the top
    // and gains sub-folders at the end, the results grow.
    void theListsShowTheSearchAsItGoes_data()
    {
        // shown holds the queue, a | mark, the results, then the counts from the two titles, all
        // as seen at the first yield of the search, with paths relative to the test folder.
        QTest::addColumn<QStringList>("queue");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("shown");
        // pics is still queued while it is searched, a.jpg is found, and the titles read (2) and
        // (1).
        QTest::addRow("the first result shows before the next folder is searched")
            << QStringList{"pics", "pics/sub"} << false
            << QStringList{"pics", "pics/sub", "|", "pics/a.jpg", "(2)", "(1)"};
        // pics/sub joins the end of the queue before any file is listed, giving (2) and (0).
        QTest::addRow("a queued sub-folder shows before the folder's files are searched")
            << QStringList{"pics"} << true << QStringList{"pics", "pics/sub", "|", "(2)", "(0)"};
        // gone has left the queue, and pics, now on top, has given a.jpg.
        QTest::addRow("a folder done leaves the top of the queue")
            << QStringList{"gone", "pics"} << false
            << QStringList{"pics", "|", "pics/a.jpg", "(1)", "(1)"};
    }
    void theListsShowTheSearchAsItGoes()
    {
        QFETCH(QStringList, queue);
        QFETCH(bool, subfolders);
        QFETCH(QStringList, shown);
        Fixture f;
        MultiDrive* w = f.window();
        w->dirs()->clear();
        for (const QString& dir : queue)
            w->dirs()->addItem(f.tp.path(dir));
        w->fles()->clear();
        w->subdir()->setChecked(subfolders);
        // Makes paths relative to the test folder, so the rows can be written without it.
        const auto relative = [&](const QStringList& paths) {
            QStringList names;
            for (const QString& path : paths)
                names.append(QDir(f.tp.folder()).relativeFilePath(path));
            return names;
        };
        QStringList seen;
        platform::setDoEventsHook([&] {
            // Records only the first yield that happens while a search runs.
            if (!w->searching() || !seen.isEmpty())
                return;
            const auto count = [](const QGroupBox* box) {
                // Keeps the title from its opening parenthesis on: File List (2) gives (2).
                return box->title().mid(box->title().indexOf(u'('));
            };
            seen = relative(listEntries(w->dirs())) + QStringList{"|"} +
                   relative(listEntries(w->fles())) +
                   QStringList{count(w->selecteddirs()), count(w->selectedfiles())};
        });
        w->add_files();
        QCOMPARE(seen, shown);
        // Both files are found once sub-folders are searched or pics/sub was queued; otherwise
        // only a.jpg is found.
        QCOMPARE(w->fles()->count(), subfolders || queue.contains("pics/sub") ? 2 : 1);
    }

    // A camera's picture names fit the Files list beside the folder box; a
    // longer name shows whole in its tool tip.
    void everyNameOfTheFilesListCanBeRead()
    {
        Fixture f;
        // A name too long for the list; it is left out of the width check and read through its
        // tool tip instead.
        const QString longName = QStringLiteral("a picture from the long summer holiday of 2001.jpg");
        f.tp.write(QStringLiteral("pics/") + longName, "x");
        for (int i = 1; i <= 18; ++i)
            f.tp.write(QStringLiteral("pics/IMG_%1.jpg").arg(i, 4, 10, QChar(u'0')), "x");
        MultiDrive* w = f.window();
        // Moving the box away and back lists pics again, now with the files written after the
        // fixture set it.
        w->filedir()->setPath(f.tp.folder());
        w->filedir()->setPath(f.tp.path("pics"));
        w->show();
        // Widths and item rectangles only mean something once the window is laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QListWidget* files = w->filelist();
        QCOMPARE(files->count(), 20);
        const QFontMetrics metrics = files->fontMetrics();
        for (int i = 0; i < files->count(); ++i) {
            const QString name = files->item(i)->text();
            if (name == longName)
                continue;
            const QRect rect = files->visualItemRect(files->item(i));
            // Each short name, measured from its item's left edge with 8 pixels of margin, must
            // fit inside the viewport.
            QVERIFY2(rect.left() + metrics.horizontalAdvance(name) + 8 <= files->viewport()->width(),
                     qPrintable(name));
        }
        const QRect rect = files->visualItemRect(files->findItems(longName, Qt::MatchExactly).first());
        // A tool-tip event at the long item's centre, in viewport and global coordinates, as the
        // mouse would deliver it.
        QHelpEvent help(QEvent::ToolTip, rect.center(), files->viewport()->mapToGlobal(rect.center()));
        QCoreApplication::sendEvent(files->viewport(), &help);
        QCOMPARE(QToolTip::text(), longName);
        // Hidden so the tool tip does not stay up after the test.
        QToolTip::hideText();
    }

    void okWithAnEmptyListLeavesTheMainWindowButStoresThePlace()
    {
        Fixture f;
        MultiDrive* w = f.window();
        // With no results, OK keeps the main window's list, even an entry added by hand.
        w->fles()->clear();
        f.form.itemlist()->addItem(QStringLiteral("/q/0.jpg"));
        const QStringList before = listEntries(f.form.itemlist());
        // Cleared so the check below shows that OK wrote the folder.
        settings().last_directory = QString();
        w->button(QStringLiteral("Command12"))->click();
        QCOMPARE(listEntries(f.form.itemlist()), before);
        QCOMPARE(QString(settings().last_directory), f.tp.path("pics"));
        QCOMPARE(QString(settings().last_image_type), QStringLiteral("*.jpg"));
    }

    void aNameWithoutExtensionGetsDprEvenInAFolderWithADot()
    {
        Fixture f;
        // A folder with a dot in its name; Trip inside it has no extension of its own, so .dpr is
        // added.
        QDir().mkpath(f.tp.path(QStringLiteral("v1.2")));
        f.tp.ui.expectFile(std::nullopt, f.tp.path(QStringLiteral("v1.2/Trip")));
        f.window()->saveDirectoryProfile();
        QVERIFY(QFileInfo::exists(f.tp.path(QStringLiteral("v1.2/Trip.dpr"))));
        // A name with another extension is refused with a message, and nothing is written.
        f.tp.ui.expectFile(std::nullopt, f.tp.path(QStringLiteral("Trip.txt")));
        f.tp.ui.expectMessage(QStringLiteral(
            "The sub-directory profile is required to have the .dpr file extension.  "
            "No action taken."));
        f.window()->saveDirectoryProfile();
        QVERIFY(!QFileInfo::exists(f.tp.path(QStringLiteral("Trip.txt"))));
        VERIFY_DIALOGS(f.tp);
    }

    void profileLines_data()
    {
        // Each row parses its lines joined with CRLF and compares the folders, the pattern and the
        // check-box state; -1 means no SUBDIR line.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("dirs");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("subdir"); // -1: no state given
        // FILTER: counts only at the start of a line, so the first line is a folder and the second
        // sets the pattern.
        QTest::addRow("a folder that holds FILTER: stays a folder")
            << QStringList{"/data/FILTER: x", "FILTER: *.gif"} << QStringList{"/data/FILTER: x"}
            << QStringLiteral("*.gif") << -1;
        QTest::addRow("folder names keep their case")
            << QStringList{"/Photos/DSC"} << QStringList{"/Photos/DSC"} << QString() << -1;
        QTest::addRow("a greyed check box is read back")
            << QStringList{"SUBDIR: 2"} << QStringList{} << QString() << 2;
        // 1.5 lies halfway between 1 and 2 and goes to the even 2.
        QTest::addRow("a half rounds to the even state")
            << QStringList{"SUBDIR: 1.5"} << QStringList{} << QString() << 2;
        QTest::addRow("a state without a number is 0")
            << QStringList{"SUBDIR:"} << QStringList{} << QString() << 0;
    }
    void profileLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, dirs);
        QFETCH(QString, filter);
        QFETCH(int, subdir);
        const std::optional<DirectoryProfile> profile =
            DirectoryProfile::fromBytes(lines.join(QStringLiteral("\r\n")).toUtf8());
        QVERIFY(profile);
        QCOMPARE(profile->dirs, dirs);
        QCOMPARE(profile->filter, filter);
        QCOMPARE(profile->hasSubdir, subdir >= 0);
        if (subdir >= 0)
            QCOMPARE(profile->subdir, subdir);
    }

    // Nothing of a profile that cannot be read is taken, and the user hears
    // which file and which line.
    void aDamagedProfileLeavesTheWindowAsItWas_data()
    {
        // content is the profile's bytes, and fault is the reason the message must give.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        QTest::addRow("the first bytes of a JPEG picture")
            << QByteArray::fromHex("ffd8ffe000104a46494600010101004800480000ffdb004300080606070605"
                                   "0808070709090808")
            << "line 1 is not text";
        QTest::addRow("a check-box state of 7 after a pattern and a good state")
            << QByteArray("FILTER: *.gif\r\nSUBDIR: 1\r\nVOLUME: 7\r\n{sub}\r\n")
            << "line 3 holds no check-box state (0, 1 or 2)";
        QTest::addRow("a line of prose among the folders")
            << QByteArray("FILTER: *.gif\r\nSUBDIR: 1\r\nVOLUME: 0\r\n{sub}\r\nhello\r\n")
            << "line 5 names no folder";
    }
    void aDamagedProfileLeavesTheWindowAsItWas()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        Fixture f;
        // The placeholder becomes a real folder, so the line before the fault is valid.
        content.replace("{sub}", f.tp.path(QStringLiteral("pics/sub")).toUtf8());
        MultiDrive* w = f.window();
        // State the load must not touch: an extra result and the volume check box.
        w->fles()->addItem(QStringLiteral("/p/kept.jpg"));
        w->volume_id()->setChecked(true);
        const QString dir = w->filedir()->path();
        const QString name = f.tp.path(QStringLiteral("damaged.dpr"));
        f.tp.write(QStringLiteral("damaged.dpr"), content);
        f.tp.ui.expectFile(QStringLiteral("Load Sub-Directory/Multi-Drive Profile"), name);
        f.tp.ui.expectMessage(
            QStringLiteral(
                "The sub-directory profile '%1' cannot be loaded: %2. Nothing was changed.")
                .arg(name, fault));

        // Command2 opens the directory-profile load.
        w->button(QStringLiteral("Command2"))->click();

        // Nothing from the profile is taken, not even the valid lines before the fault: the queue,
        // results, pattern, check boxes, both directory boxes and the queue's count are as they
        // were.
        QCOMPARE(listEntries(w->dirs()), QStringList{f.tp.path("pics")});
        QCOMPARE(listEntries(w->fles()), QStringList{"/p/kept.jpg"});
        QCOMPARE(w->filefilter()->currentText(), QStringLiteral("*.jpg"));
        QVERIFY(!w->subdir()->isChecked());
        QVERIFY(w->volume_id()->isChecked());
        QCOMPARE(w->filedir()->path(), dir);
        QCOMPARE(f.form.filedir()->path(), dir);
        QCOMPARE(w->selecteddirs()->title(), QStringLiteral("Directory List (1)"));
        VERIFY_DIALOGS(f.tp);
    }
};

QTEST_MAIN(TestMultiDrive)
#include "tst_multidrive.moc"
