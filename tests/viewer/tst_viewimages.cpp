/*
 * Drives the picture viewer window through its public slots and fields, and checks what it shows,
 * which files it writes and which dialogs it raises. Each test makes its pictures in a fresh
 * TestProgram folder, hands their paths to Form_Load, and calls waitForPicture after any step that
 * starts a read, because a picture is read later than the click or load that asks for it. Dialogs
 * are scripted in advance on tp.ui with expectMessage, expectModal, expectFile and expectColor,
 * and are checked with VERIFY_DIALOGS once the action has run. The do-events hook lets a test act
 * from inside a long command each time it yields. The values in settings() and program() are
 * shared state, so each test sets the ones it relies on before it creates the window.
 */
#include "viewer/viewimages.h"

#include "dialogs/assoctext.h"
#include "settings/program.h"

#include "platform/events.h"
#include "platform/profilefile.h"

#include "testpictures.h"
#include "testprogram.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace mosaicon;
using namespace mosaicon::viewer;

namespace {

// A picture file of that size; "broken" names get bytes no decoder reads,
// "cut" names a JPEG cut short, "huge" a GIF of a few bytes stating 15000 x
// 15000 pixels.
QString makeFile(TestProgram& tp, const QString& name, QSize size = QSize(40, 30))
{
    // The tests are substring tests applied in this order, so a name holding both "huge" and "cut"
    // gets the huge GIF because that branch is tried first.
    if (name.contains(QLatin1String("huge"))) {
        tp.write(name, hugeStatedGif());
    } else if (name.contains(QLatin1String("cut"))) {
        // Gives a JPEG that ends early whatever the extension, so the cut rows can still carry a
        // .jpg name and keep the JPG-related expectations of a JPEG.
        tp.write(name, cutShortJpeg());
    } else if (name.contains(QLatin1String("broken")) || !name.contains(u'.') ||
        name.endsWith(QLatin1String(".txt"))) {
        // Text bytes under a picture name: openingShowsTheFirstEntry expects "notes.txt" to show
        // as not an image and "broken.png" to show the error, so the viewer tells these two apart
        // by name, not by content.
        tp.write(name, "not a picture");
    } else {
        // QImage::save picks the format from the name's suffix, so an extension QImage cannot
        // write makes the save fail and the check below report it.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // QVERIFY returns from the function it sits in, and makeFile returns a QString, so the
        // check runs inside a void lambda; a failed save is recorded, yet the path is still
        // returned.
        [&] { QVERIFY(picture.save(tp.path(name))); }();
    }
    // Callers compare captions and list entries with this same form of path, so every expected
    // value is built with tp.path as well.
    return tp.path(name);
}

// Paths come back in the order of the names given; each picture gets the default 40 x 30, which is
// where the "Width =  40" expectations come from.
QStringList makeFiles(TestProgram& tp, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths.append(makeFile(tp, name));
    return paths;
}

// Joins the names of the visible display areas with '+', so one comparison catches two areas shown
// together, such as "picture+error", as well as none at all, which gives the empty string.
QString pictureState(const ViewImages& v)
{
    QStringList shown;
    if (v.viewimage.visible())
        shown << QStringLiteral("picture");
    if (v.o_notanimage.visible)
        shown << QStringLiteral("not an image");
    if (v.error_reading_file.visible)
        shown << QStringLiteral("error");
    return shown.join(u'+');
}

// A click, and the picture it asks for shown.
void clickShown(ViewImages& v, ViewImages::ListId id, int index, bool selected)
{
    // Waiting makes the caption, display and buttons checked next describe the clicked entry
    // rather than the one shown before the click.
    v.click(id, index, selected);
    QVERIFY(v.waitForPicture());
}

// A conversion into the folder "out" of the test's folder, or beside the
// sources, at thumbnail size 100.
void prepareConversion(TestProgram& tp, bool inSource)
{
    // Points the program's ini file into the test's folder, so anything written to it during the
    // conversion stays with this test.
    program().ini_file_path = tp.path("mosaik.ini");
    // The target must exist before the window opens: openingSettlesTheTargetDirectory shows that a
    // missing target is replaced by the program folder with a warning, which would add a dialog
    // the conversion tests do not script.
    QDir(tp.folder()).mkdir(QStringLiteral("out"));
    settings().target_dir = tp.path("out");
    settings().images_in_source_dir = inSource;
    // Stored as text, the way the size box holds it; a 200 x 150 picture is larger than this on
    // both sides, and a width of 101 is already larger on one.
    settings().thumb_size = QStringLiteral("100");
}

// Expected texts name the target folder "$T" and the sources' folder "$S".
QString withPlaces(const TestProgram& tp, QString text)
{
    // QString::replace changes every occurrence in the string it is called on and returns it, so
    // both replacements chain on the copy passed in and a message naming a folder twice is fully
    // expanded.
    return text.replace(QStringLiteral("$T"), tp.path("out"))
        .replace(QStringLiteral("$S"), tp.folder());
}

// Rows whose selected flag is set, in increasing order, so a comparison with a literal such as {0,
// 1} checks the exact rows.
QList<int> selectedRows(const PathList& l)
{
    QList<int> rows;
    for (int i = 0; i < l.count(); ++i) {
        if (l.selected.at(i))
            rows.append(i);
    }
    return rows;
}

} // namespace

// Each slot builds its own TestProgram and window; a slot with a _data companion runs once per
// row, and the row names state the behaviour expected.
class TestViewImages : public QObject
{
    Q_OBJECT

private slots:
    // Columns: the files made and listed, the caption with $ standing for the test folder, the
    // pictureState text, the width label, then the enabled flag of the making buttons and of the
    // JPG button.
    void openingShowsTheFirstEntry_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("makeEnabled");
        QTest::addColumn<bool>("jpgEnabled");
        // The buttons are on, but refuse while the error shows.
        QTest::addRow("an empty main list cannot be read") << QStringList{} << "View Images"
                                                           << "error"
                                                           << "width" << true << true;
        // b.png is made first, yet A.png is the first entry and the one shown, so the window
        // orders its list before it shows anything; the caption keeps the file's own case.
        QTest::addRow("the first entry in the list's order is shown")
            << QStringList{"b.png", "A.png"} << "View Image - $/A.png"
            << "picture"
            << "Width =  40" << true << true;
        QTest::addRow("an upper-case extension is an image too")
            << QStringList{"PHOTO.PNG"} << "View Image - $/PHOTO.PNG"
            << "picture"
            << "Width =  40" << true << true;
        // The last column is false only for JPEG names, here and in the cut JPEG row, so the JPG
        // button follows the extension and not whether the file can be read.
        QTest::addRow("a JPEG is not made into a JPEG again")
            << QStringList{"a.JPG"} << "View Image - $/a.JPG"
            << "picture"
            << "Width =  40" << true << false;
        // Besides the state, note the width label: "Width = 0" has one space after '=', while
        // "Width =  40" has two.
        QTest::addRow("a first entry that is not an image")
            << QStringList{"notes.txt"} << "View Image - $/notes.txt"
            << "not an image"
            << "Width = 0" << true << true;
        QTest::addRow("a picture that cannot be read")
            << QStringList{"broken.png"} << "View Image - $/broken.png"
            << "error"
            << "Width = 0" << true << true;
        QTest::addRow("a JPEG cut short cannot be read")
            << QStringList{"cut.jpg"} << "View Image - $/cut.jpg"
            << "error"
            << "Width = 0" << true << false;
        // The few bytes state a picture far larger than the file, and the row expects the same
        // error state as a broken file; the .gif name keeps the JPG button on.
        QTest::addRow("a GIF of a few bytes stating 15000 x 15000 pixels cannot be read")
            << QStringList{"huge.gif"} << "View Image - $/huge.gif"
            << "error"
            << "Width = 0" << true << true;
    }
    void openingShowsTheFirstEntry()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, caption);
        QFETCH(QString, state);
        QFETCH(QString, width);
        QFETCH(bool, makeEnabled);
        QFETCH(bool, jpgEnabled);
        TestProgram tp;
        const QStringList paths = makeFiles(tp, files);
        int yields = 0;
        // Replaces the platform's yield with a counter, so any yield made while the window loads
        // shows up; this test never clears the hook.
        platform::setDoEventsHook([&] { ++yields; });
        ViewImages v;
        v.Form_Load(paths);
        // The empty-list row expects this wait to succeed as well, so it only times the checks
        // below and does not require a picture.
        QVERIFY(v.waitForPicture());
        // The main window gets no chance to act while its list is copied.
        QCOMPARE(yields, 0);
        // The count follows "( " inside the parentheses, e.g. two files give "Current File List (
        // 2)".
        QCOMPARE(v.Frame1.caption, QStringLiteral("Current File List ( %1)").arg(files.size()));
        QCOMPARE(v.Frame5.caption, QStringLiteral("New File List ( 0)"));
        // The caption column uses $ for the folder; replace works on a copy, so the fetched value
        // stays as it was.
        QCOMPARE(v.caption, QString(caption).replace(u'$', tp.folder()));
        QCOMPARE(pictureState(v), state);
        QCOMPARE(v.o_width.caption, width);
        // Command1, Command5 and Command6 share one expectation and Command2 has its own; the
        // columns of clicksOnPicturesThatCannotBeRead call them Create Thumbnail File, the two
        // list conversions and Create JPG File.
        QCOMPARE(v.Command1.enabled, makeEnabled);
        QCOMPARE(v.Command5.enabled, makeEnabled);
        QCOMPARE(v.Command6.enabled, makeEnabled);
        QCOMPARE(v.Command2.enabled, jpgEnabled);
        // Index 0 of the file option is the one fileButtonsWorkOnTheSelectedEntries uses for Copy.
        QCOMPARE(v.fileoption.index, 0);
        // An empty list has no current row to check, so these row checks are skipped for it.
        if (!paths.isEmpty()) {
            QCOMPARE(v.flelist.current, 0);
            QCOMPARE(selectedRows(v.flelist), QList<int>{0});
        }
        // No dialogs were scripted in this test, so this check covers the unreadable and non-image
        // rows against an empty set of expected dialogs.
        VERIFY_DIALOGS(tp);
    }

    // stored is the saved target with $ standing for the test folder, warned says a message is
    // expected, and target is where the window, its label and the setting must end up.
    void openingSettlesTheTargetDirectory_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QString>("target");
        QTest::addRow("none stored: the program folder, without a word") << "" << false << "$";
        QTest::addRow("a directory that is gone: the program folder, and the user is told")
            << "$/gone" << true << "$";
        QTest::addRow("an existing directory is kept") << "$/out" << false << "$/out";
    }
    void openingSettlesTheTargetDirectory()
    {
        QFETCH(QString, stored);
        QFETCH(bool, warned);
        QFETCH(QString, target);
        TestProgram tp;
        // "out" exists in every row, so only the "gone" row names a folder that is missing.
        QDir(tp.folder()).mkdir(QStringLiteral("out"));
        // replace changes stored in place, so the warning text built below names the substituted
        // path and not the $ form.
        settings().target_dir = stored.replace(u'$', tp.folder());
        target.replace(u'$', tp.folder());
        // The expected warning names the replacement folder first and the missing one second, each
        // inside single quotes.
        if (warned)
            tp.ui.expectMessage(
                QStringLiteral("The target directory has been changed to '%1' because the "
                               "directory '%2' does not exist.")
                    .arg(tp.folder(), stored));
        ViewImages v;
        // An empty list is enough: the target is settled while loading, whatever entries the
        // window is given.
        v.Form_Load({});
        VERIFY_DIALOGS(tp);
        if (warned) {
            // Only the first recorded dialog is inspected, since it is the only one scripted; its
            // style and title are checked against the values tp.ui recorded.
            QCOMPARE(tp.ui.asked().first().style, 48);
            QCOMPARE(tp.ui.asked().first().title, program().product_title);
        }
        // Dir1, the label and the stored setting must agree, so the corrected folder is saved back
        // and not only shown.
        QCOMPARE(v.Dir1, target);
        QCOMPARE(v.targetdir.caption, target);
        QCOMPARE(settings().target_dir.text(), target);
    }

    // A stored size is replaced on load in the same cases the size box replaces a typed one; the
    // difference is the missing warning.
    void openingCorrectsTheThumbnailSizeSilently_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addRow("empty") << ""
                               << "100";
        QTest::addRow("zero") << "0"
                              << "100";
        // A leading zero counts as unusable even though the number it spells, 50, is not zero.
        QTest::addRow("a leading zero") << "050"
                                        << "100";
        QTest::addRow("a size of its own is kept") << "120"
                                                   << "120";
    }
    // Unlike the size box, loading corrects without a word: asked() must stay empty, and the
    // corrected text is written back to the setting too.
    void openingCorrectsTheThumbnailSizeSilently()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TestProgram tp;
        settings().thumb_size = stored;
        ViewImages v;
        v.Form_Load({});
        QCOMPARE(v.o_tn_size.text, shown);
        QCOMPARE(settings().thumb_size.text(), shown);
        QVERIFY(tp.ui.asked().isEmpty());
    }

    // warning is empty when no message is expected; kept is what the box and the setting hold
    // afterwards.
    void sizeBoxReplacesWhatItCannotUse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("kept");
        QTest::addRow("blank") << ""
                               << "The thumbnail size cannot be blank."
                               << "100";
        QTest::addRow("zero") << "0"
                              << "Thumbnail size cannot be zero."
                              << "100";
        QTest::addRow("a leading zero") << "0150"
                                        << "Thumbnail size cannot be prefixed with a zero."
                                        << "100";
        // Only blank, zero and a leading zero are replaced; "-5" begins with '-', so it is stored
        // as typed with no message.
        QTest::addRow("a negative number is stored as typed") << "-5"
                                                              << ""
                                                              << "-5";
        QTest::addRow("a size") << "64"
                                << ""
                                << "64";
    }
    void sizeBoxReplacesWhatItCannotUse()
    {
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        QFETCH(QString, kept);
        TestProgram tp;
        ViewImages v;
        v.Form_Load({});
        // The expected text is the reason plus two spaces and the fallback, e.g. "Thumbnail size
        // cannot be zero.  The default size of 100 will be used."; the callback given with it runs
        // when that message is raised, so its check sees the state at that moment.
        if (!warning.isEmpty())
            tp.ui.expectMessage(warning + QStringLiteral("  The default size of 100 will be used."),
                                1, [&] {
                                    // The box was corrected and stored before the warning shows.
                                    QCOMPARE(settings().thumb_size.text(), QStringLiteral("100"));
                                });
        v.o_tn_size.text = typed;
        // The change handler is called by hand after the text is set, standing in for the box's
        // edit event.
        v.o_tn_size_Change();
        VERIFY_DIALOGS(tp);
        QCOMPARE(v.o_tn_size.text, kept);
        QCOMPARE(settings().thumb_size.text(), kept);
    }

    void clickUnselectsOnlyTheOtherListsCurrentEntry()
    {
        TestProgram tp;
        ViewImages v;
        // Five pictures, so after two entries move over the current list still holds c.png, d.png
        // and e.png.
        v.Form_Load(makeFiles(tp, {"a.png", "b.png", "c.png", "d.png", "e.png"}));
        QVERIFY(v.waitForPicture());
        v.list_DblClick(ViewImages::Current); // a.png to the new list
        // a.png has gone over, so row 0 of the current list is now b.png.
        clickShown(v, ViewImages::Current, 0, true);
        v.list_DblClick(ViewImages::Current); // b.png to the new list
        // The new list now holds a.png and b.png in that order.
        clickShown(v, ViewImages::New, 0, true);
        clickShown(v, ViewImages::New, 1, true);
        QCOMPARE(selectedRows(v.newlist), (QList<int>{0, 1}));
        // Row 1 of the current list is now d.png; selecting it clears row 1, the new list's
        // current entry, and leaves row 0 selected.
        clickShown(v, ViewImages::Current, 1, true);
        QCOMPARE(selectedRows(v.newlist), QList<int>{0});
        // The other list keeps its current index although that row is no longer selected.
        QCOMPARE(v.newlist.current, 1);
        QCOMPARE(v.caption, QStringLiteral("View Image - ") + tp.path("d.png"));
        // An unselected current entry takes nothing from the other list.
        clickShown(v, ViewImages::New, 0, true);
        // The new list's current row is now 0, the row a selecting click would have cleared.
        clickShown(v, ViewImages::Current, 0, false);
        QCOMPARE(selectedRows(v.newlist), QList<int>{0});
    }

    // The pop-up's clearing steps through the lists without reading their
    // pictures; the Options menu's shows each entry it passes.
    void clearingSelectionsReadsPicturesOnlyFromTheOptionsMenu_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addRow("Options: the last entry passed is shown") << false;
        QTest::addRow("pop-up: the picture shown stays") << true;
    }
    // Both variants pass over every entry of the lists; viewimage.fileName afterwards shows which
    // of them read pictures on the way.
    void clearingSelectionsReadsPicturesOnlyFromTheOptionsMenu()
    {
        QFETCH(bool, popup);
        TestProgram tp;
        ViewImages v;
        const QStringList paths = makeFiles(tp, {"a.png", "b.png", "c.png"});
        v.Form_Load(paths);
        QVERIFY(v.waitForPicture());
        if (popup)
            v.clearAllSelectionsOnly();
        else
            v.clearAllSelections();
        // Lets any read the clearing started finish, so fileName and the caption are compared
        // after it.
        QVERIFY(v.waitForPicture());
        // In both variants the caption names c.png, the last entry passed; only the Options
        // variant also shows its picture, so the pop-up leaves a.png's picture under c.png's
        // caption.
        QCOMPARE(v.viewimage.fileName(), popup ? paths[0] : paths[2]);
        QCOMPARE(v.caption, QStringLiteral("View Image - ") + paths[2]);
        // Clicks after it read their pictures again.
        clickShown(v, ViewImages::Current, 1, true);
        QCOMPARE(v.viewimage.fileName(), paths[1]);
    }

    void clicksOnPicturesThatCannotBeRead_data()
    {
        QTest::addColumn<QStringList>("steps"); // entries clicked; "delete": Delete, answered Yes
        QTest::addColumn<QString>("named");     // the entry the caption names
        QTest::addColumn<bool>("error");        // "Error Reading File" shows, its reason as tool tip
        QTest::addColumn<bool>("converting");   // Create Thumbnail File and both list conversions
        QTest::addColumn<bool>("jpg");          // Create JPG File
        // "b broken.png" holds "broken", so makeFile writes text bytes under a .png name.
        QTest::addRow("a damaged picture after a healthy one is the one named; nothing is made of it")
            << QStringList{"a.png", "b broken.png"} << "b broken.png" << true << false << false;
        QTest::addRow("a JPEG cut short is named too")
            << QStringList{"c.png", "d cut.jpg"} << "d cut.jpg" << true << false << false;
        QTest::addRow("a readable picture after a damaged one can be made into images again")
            << QStringList{"b broken.png", "c.png"} << "c.png" << false << true << true;
        // e.jpg can be read, but being a JPEG its Create JPG File stays off, as in
        // openingShowsTheFirstEntry.
        QTest::addRow("a readable JPEG after a damaged one: all but Create JPG File")
            << QStringList{"d cut.jpg", "e.jpg"} << "e.jpg" << false << true << false;
        // The delete acts on a.png, selected by the click before it; the caption must then follow
        // the click after the delete and not name the removed file.
        QTest::addRow("a damaged picture after a Delete is named, not the deleted one")
            << QStringList{"a.png", "delete", "b broken.png"} << "b broken.png" << true << false
            << false;
    }
    void clicksOnPicturesThatCannotBeRead()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, named);
        QFETCH(bool, error);
        QFETCH(bool, converting);
        QFETCH(bool, jpg);
        TestProgram tp;
        // The target folder "out" must stay empty: each refused command below is checked to write
        // nothing there.
        prepareConversion(tp, false);
        // The readable pictures are made at 200 x 150, larger than the thumbnail size of 100, so
        // their buttons have real work; damaged entries hold no picture at any size.
        const QSize big(200, 150);
        ViewImages v;
        v.Form_Load({makeFile(tp, "a.png", big), makeFile(tp, "b broken.png"),
                     makeFile(tp, "c.png", big), makeFile(tp, "d cut.jpg"),
                     makeFile(tp, "e.jpg", big)});
        QVERIFY(v.waitForPicture());
        for (const QString& step : steps) {
            if (step == QLatin1String("delete")) {
                // The delete question's text is not checked; the Yes answer lets deleteSelected
                // remove the selected a.png from disk, which the next line confirms.
                tp.ui.expectMessage(std::nullopt, platform::MsgBox::Yes);
                v.deleteSelected();
                VERIFY_DIALOGS(tp);
                QVERIFY(!QFileInfo::exists(tp.path("a.png")));
            } else {
                // indexOf finds the row by full path at click time; after a.png is deleted every
                // row below it moves up by one, which a fixed row number would miss.
                clickShown(v, ViewImages::Current, int(v.flelist.entries.indexOf(tp.path(step))),
                           true);
            }
        }
        QCOMPARE(v.caption, QStringLiteral("View Image - ") + tp.path(named));
        QCOMPARE(pictureState(v), error ? QStringLiteral("error") : QStringLiteral("picture"));
        QCOMPARE(v.error_reading_file.caption, QStringLiteral("Error Reading File"));
        // The reason must begin with "Cannot load <path>: " and carry some text after that prefix;
        // QVERIFY2 prints readError when the check fails.
        const QString reason = QStringLiteral("Cannot load %1: ").arg(tp.path(named));
        QVERIFY2(error ? v.readError.startsWith(reason) && v.readError.size() > reason.size()
                       : v.readError.isEmpty(),
                 qPrintable(v.readError));
        // The enabled flags follow what is shown: off while a damaged entry shows, on again once a
        // readable one does.
        for (const ViewImages::Button* b : {&v.Command1, &v.Command5, &v.Command6})
            QCOMPARE(b->enabled, converting);
        QCOMPARE(v.Command2.enabled, jpg);
        if (!error)
            return;
        // Each of them refuses while the error shows, whatever the buttons say.
        for (auto command : {&ViewImages::createThumbnailFile, &ViewImages::createJpegFile,
                             &ViewImages::convertListToJpegs, &ViewImages::convertListToThumbnails}) {
            tp.ui.expectMessage(QStringLiteral("Cannot create image from this file."));
            (v.*command)();
        }
        VERIFY_DIALOGS(tp);
        // Nothing was written to the target, no batch run is flagged, and Frame2, which the other
        // tests find hidden while work runs, is visible.
        QVERIFY(QDir(tp.path("out")).isEmpty());
        QVERIFY(!v.batch_create_running && v.Frame2.visible);
    }

    void theEntriesBesideTheShownOneAreReadAhead()
    {
        TestProgram tp;
        ViewImages v;
        v.Form_Load(makeFiles(tp, {"a.png", "b.png", "c.txt", "d.png"}));
        QVERIFY(v.waitForPicture());
        clickShown(v, ViewImages::Current, 1, true); // b.png
        // QTRY_VERIFY polls with the event loop running, so the reads started around b.png get to
        // finish before the next click.
        QTRY_VERIFY(v.pictures.idle());
        // The entry before it shows at once, as the click is handled.
        v.click(ViewImages::Current, 0, true);
        // No read is pending right after this click, so the picture shown is the one read ahead
        // beside b.png.
        QVERIFY(!v.pictures.loading());
        QCOMPARE(v.caption, QStringLiteral("View Image - ") + tp.path("a.png"));
        QCOMPARE(pictureState(v), QStringLiteral("picture"));
        QCOMPARE(v.viewimage.fileName(), tp.path("a.png"));
        // One further on was not read ahead: it shows once it has been read,
        // and until then the window shows what it showed.
        v.click(ViewImages::Current, 3, true);
        QVERIFY(v.pictures.loading());
        // While d.png loads, the caption still names a.png: the window changes only once the new
        // picture is in.
        QCOMPARE(v.caption, QStringLiteral("View Image - ") + tp.path("a.png"));
        QVERIFY(v.waitForPicture());
        QCOMPARE(v.caption, QStringLiteral("View Image - ") + tp.path("d.png"));
        QCOMPARE(v.viewimage.fileName(), tp.path("d.png"));
    }

    void doubleClickMovesTheCurrentEntryOnly()
    {
        TestProgram tp;
        ViewImages v;
        v.Form_Load(makeFiles(tp, {"a.png", "b.png", "c.png"}));
        QVERIFY(v.waitForPicture());
        // c.png goes over before a.png; the new list expected below still starts with a.png.
        clickShown(v, ViewImages::Current, 2, true);
        v.list_DblClick(ViewImages::Current);
        clickShown(v, ViewImages::Current, 0, true);
        v.list_DblClick(ViewImages::Current);
        // Only b.png remains: each double click took the list's current entry and nothing else.
        QCOMPARE(v.flelist.entries, QStringList{tp.path("b.png")});
        // Each moved entry takes its place in the order of the list it joins.
        QCOMPARE(v.newlist.entries, (QStringList{tp.path("a.png"), tp.path("c.png")}));
        // Moved entries arrive unselected, and the list they left has no current row, which reads
        // as -1.
        QCOMPARE(selectedRows(v.newlist), QList<int>{});
        QCOMPARE(v.flelist.current, -1);
        QCOMPARE(v.Frame1.caption, QStringLiteral("Current File List ( 1)"));
        QCOMPARE(v.Frame5.caption, QStringLiteral("New File List ( 2)"));
        clickShown(v, ViewImages::New, 1, true);
        // Moving back works the same way from the new list: c.png rejoins the current list after
        // b.png.
        v.list_DblClick(ViewImages::New);
        QCOMPARE(v.flelist.entries, (QStringList{tp.path("b.png"), tp.path("c.png")}));
        QCOMPARE(v.Frame5.caption, QStringLiteral("New File List ( 1)"));
    }

    void movingSelectedEntriesKeepsTheDestinationsSelection()
    {
        TestProgram tp;
        ViewImages v;
        v.Form_Load(makeFiles(tp, {"a.png", "b.png", "c.png", "d.png"}));
        QVERIFY(v.waitForPicture());
        v.list_DblClick(ViewImages::Current); // a.png
        clickShown(v, ViewImages::New, 0, true);
        // With a.png gone over, row 2 of the current list is d.png.
        clickShown(v, ViewImages::Current, 2, true); // d.png
        clickShown(v, ViewImages::Current, 0, true); // b.png, with d.png still selected
        // Both selected rows, b.png and d.png, go over together, leaving only c.png behind.
        v.runMenuCommand(&ViewImages::moveSelectedToNewList);
        QCOMPARE(v.flelist.entries, QStringList{tp.path("c.png")});
        // After the move the current list has neither a selection nor a current row.
        QCOMPARE(selectedRows(v.flelist), QList<int>{});
        QCOMPARE(v.flelist.current, -1);
        QCOMPARE(v.newlist.entries,
                 (QStringList{tp.path("a.png"), tp.path("b.png"), tp.path("d.png")}));
        // The click on d.png took the new list's current entry out of its selection.
        QCOMPARE(selectedRows(v.newlist), QList<int>{});
        QCOMPARE(v.Frame1.caption, QStringLiteral("Current File List ( 1)"));
        QCOMPARE(v.Frame5.caption, QStringLiteral("New File List ( 3)"));
        // Nothing selected: every entry comes back in its order.
        v.runMenuCommand(&ViewImages::moveSelectedToCurrentList);
        // The checks show this call leaving both lists as they were: the current list still holds
        // only c.png and the new list keeps its three entries.
        QCOMPARE(v.flelist.entries, QStringList{tp.path("c.png")});
        QCOMPARE(v.newlist.count(), 3);
    }

    void exitsHandTheChosenListBack_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("emptyNewList");
        QTest::addColumn<QString>("handed"); // "none", "current", "new", "empty"
        // index picks a command from the hash in the test body; each row name says which menu
        // entry it stands for.
        QTest::addRow("File: use the current list") << "file" << 0 << false << "current";
        QTest::addRow("File: use the new list") << "file" << 1 << false << "new";
        // With emptyNewList no entry is moved before exiting, so the new list is empty when the
        // exit is chosen.
        QTest::addRow("File: an empty new list leaves the main list alone")
            << "file" << 1 << true << "none";
        QTest::addRow("File: cancel") << "file" << 2 << false << "none";
        QTest::addRow("pop-up: use the current list") << "mouse" << 20 << false << "current";
        QTest::addRow("pop-up: use the new list") << "mouse" << 21 << false << "new";
        QTest::addRow("pop-up: an empty new list empties the main list")
            << "mouse" << 21 << true << "empty";
        QTest::addRow("pop-up: cancel") << "mouse" << 27 << false << "none";
        // The close box goes through Form_QueryUnload, which must let the window close; it hands
        // back no list.
        QTest::addRow("the close box") << "close" << 0 << false << "none";
    }
    void exitsHandTheChosenListBack()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(bool, emptyNewList);
        QFETCH(QString, handed);
        TestProgram tp;
        QDir(tp.folder()).mkdir(QStringLiteral("out"));
        // Made out of order; the expected lists below are in name order because the window sorts
        // its entries.
        const QStringList main = makeFiles(tp, {"c.png", "a.png", "b.png"});
        bool hidden = false;
        // showModally runs until the window closes, so the window is driven from this callback,
        // which runs once the window named "frm_viewem" opens.
        tp.ui.expectModal(QStringLiteral("frm_viewem"), [&](QObject* window) {
            auto* v = qobject_cast<ViewImages*>(window);
            QVERIFY(v);
            // hidden must fire for every way out; the flag is checked after showModally returns.
            connect(v, &ViewImages::hidden, this, [&] { hidden = true; });
            if (!emptyNewList)
                v->list_DblClick(ViewImages::Current);
            // A target chosen while the window is open; the last check shows it is saved whichever
            // exit is taken.
            v->Dir1_Change(tp.path("out"));
            const QHash<int, void (ViewImages::*)()> exits{
                {0, &ViewImages::exitWithCurrentList}, {1, &ViewImages::exitWithNewList},
                {2, &ViewImages::cancelAndExit},       {20, &ViewImages::handBackCurrentList},
                {21, &ViewImages::handBackNewList},    {27, &ViewImages::exitWithoutList}};
            if (menu != QLatin1String("close"))
                v->runMenuCommand(exits.value(index));
            else
                QVERIFY(v->Form_QueryUnload());
        });
        // std::nullopt means no list was handed back, which is kept apart from an empty list.
        const std::optional<QStringList> list = ViewImages::showModally(main);
        VERIFY_DIALOGS(tp);
        QVERIFY(hidden);
        const QStringList sorted{tp.path("a.png"), tp.path("b.png"), tp.path("c.png")};
        // For "current" an empty new list means nothing moved, so all three come back; otherwise
        // a.png moved, mid(1) drops it and mid(0, 1) keeps only it for "new".
        const QMap<QString, std::optional<QStringList>> expected{
            {QStringLiteral("none"), std::nullopt},
            {QStringLiteral("current"), emptyNewList ? sorted : sorted.mid(1)},
            {QStringLiteral("new"), sorted.mid(0, 1)},
            {QStringLiteral("empty"), QStringList{}},
        };
        QCOMPARE(list, expected.value(handed));
        QCOMPARE(settings().target_dir.text(), tp.path("out"));
    }

    void singleImageButtonsMakeOrRefuse_data()
    {
        QTest::addColumn<QString>("file"); // the one entry listed, none when empty
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inSource");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question"); // $T the target, $S the sources' folder
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("made");
        QTest::addColumn<bool>("closed"); // the user closes the window while the picture is made
        const QSize big(200, 150);
        // Both questions name the target through $T; rows that write beside the sources expect
        // "$S/" with a trailing slash instead.
        const QString jpgQuestion = QStringLiteral(
            "The new JPG file(s) will be created in the $T directory.  Is this what you want?");
        const QString thumbQuestion =
            QStringLiteral("The new JPG thumbnail file(s) will be created in the $T directory.  Is "
                           "this what you want?");
        const QString cannot = QStringLiteral("Cannot create image from this file.");
        // An empty list is refused before any question is asked.
        QTest::addRow("an empty list cannot make a JPG") << "" << big << false << "Command2"
                                                         << "" << 0 << cannot << "" << false;
        QTest::addRow("an unreadable picture cannot make a thumbnail")
            << "broken.png" << big << false << "Command1"
            << "" << 0 << cannot << "" << false;
        // With the size at 100, a 100 x 80 picture has no side larger than 100, so the thumbnail
        // is refused after the question is accepted.
        QTest::addRow("a thumbnail no smaller than its picture is refused")
            << "small.png" << QSize(100, 80) << false << "Command1" << thumbQuestion << 6
            << "The thumbnail was not created because it would be larger than the size of the "
               "original image."
            << "" << false;
        QTest::addRow("No makes nothing")
            << "big.png" << big << false << "Command2" << jpgQuestion << 7 << ""
            << "" << false;
        QTest::addRow("a JPG copy is made in the target directory")
            << "big.png" << big << false << "Command2" << jpgQuestion << 6 << ""
            << "$T/big.jpg" << false;
        // 101 is larger than 100 on one side only, and that is enough; the thumbnail's name adds
        // "_tn" and ends in ".jpg".
        QTest::addRow("one side larger than the size is enough for a thumbnail")
            << "wide.png" << QSize(101, 50) << false << "Command1" << thumbQuestion << 6 << ""
            << "$T/wide_tn.jpg" << false;
        QTest::addRow("a thumbnail is made beside its picture")
            << "big.png" << big << true << "Command1"
            << "The new JPG thumbnail file(s) will be created in the $S/ directory.  Is this what "
               "you want?"
            << 6 << ""
            << "$S/big_tn.jpg" << false;
        // The refusal names the source itself as the file that would be replaced; the test also
        // checks that the file's bytes are unchanged.
        QTest::addRow("a thumbnail that would replace its own picture is refused")
            << "pic_tn.jpg" << big << true << "Command1"
            << "The new JPG thumbnail file(s) will be created in the $S/ directory.  Is this what "
               "you want?"
            << 6
            << "The image was not created.\n$S/pic_tn.jpg: the new image would replace the picture "
               "it is made from."
            << "" << false;
    }
    void singleImageButtonsMakeOrRefuse()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(bool, inSource);
        QFETCH(QString, button);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, made);
        QFETCH(bool, closed);
        TestProgram tp;
        prepareConversion(tp, inSource);
        const auto expand = [&tp](const QString& text) { return withPlaces(tp, text); };
        const QStringList listed =
            file.isEmpty() ? QStringList{} : QStringList{makeFile(tp, file, size)};
        // Bytes of the listed file before the action, compared at the end to show the source is
        // never rewritten.
        const QByteArray before = file.isEmpty() ? QByteArray() : tp.read(file);
        ViewImages v;
        v.Form_Load(listed);
        QVERIFY(v.waitForPicture());
        if (!question.isEmpty())
            tp.ui.expectMessage(expand(question), answer);
        if (!message.isEmpty())
            tp.ui.expectMessage(expand(message));
        // Counts hidden signals, so a close asked for during the work is seen to take effect once
        // the work ends.
        QSignalSpy hidden(&v, &ViewImages::hidden);
        bool asked = false;
        // The window answers while the picture is made: a second click waits,
        // and a close is kept until the picture is made.
        platform::setDoEventsHook([&] {
            // Frame2 is hidden while the picture is being made; asked lets the inner calls happen
            // on the first such yield only.
            if (!v.Frame2.visible && !asked) {
                asked = true;
                // Fired from inside a yield of the first command, while that command is still
                // running.
                v.createJpegFile();
                // Form_QueryUnload returns false: the window does not close yet, and the hidden
                // count below shows that it closes once the command ends.
                if (closed)
                    QVERIFY(!v.Form_QueryUnload());
            }
        });
        if (button == QLatin1String("Command1"))
            v.createThumbnailFile();
        else
            v.createJpegFile();
        // Clears the hook so later steps do not call into the window.
        platform::setDoEventsHook({});
        VERIFY_DIALOGS(tp);
        QCOMPARE(hidden.size(), closed ? 1 : 0);
        // Made files are gathered from both "out" and the sources' folder; the listed source
        // itself is skipped, so only new JPGs count.
        const QStringList out = QDir(tp.path("out")).entryList(QDir::Files);
        const QStringList beside =
            QDir(tp.folder()).entryList({QStringLiteral("*.jpg")}, QDir::Files);
        QStringList madeFiles;
        for (const QString& name : out)
            madeFiles << tp.path("out") + u'/' + name;
        for (const QString& name : beside) {
            if (tp.folder() + u'/' + name != listed.value(0))
                madeFiles << tp.folder() + u'/' + name;
        }
        QCOMPARE(madeFiles, made.isEmpty() ? QStringList{} : QStringList{expand(made)});
        if (!file.isEmpty())
            QCOMPARE(tp.read(file), before);
        // Frame2 is visible again after every row, whether the picture was made or refused.
        QVERIFY(v.Frame2.visible);
    }

    void listConversionCoversEachListWithASelection_data()
    {
        QTest::addColumn<QString>("selection"); // "current", "new", "none"
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("registered");
        QTest::addRow("a selection in the current list converts all of it and registers the target")
            << "current" << QStringList{"a_tn.jpg", "c_tn.jpg"} << QStringList{"$T"};
        // The new list holds only b.png, so its conversion makes a single thumbnail.
        QTest::addRow("a selection only in the new list does not register the target")
            << "new" << QStringList{"b_tn.jpg"} << QStringList{};
        QTest::addRow("no selection converts nothing") << "none" << QStringList{} << QStringList{};
        // The selection is the one of the first row, but the window is closed at the first yield,
        // so no thumbnail appears and no summary is shown.
        QTest::addRow("the window closed as the conversion starts converts nothing more, tells nothing and goes")
            << "closed" << QStringList{} << QStringList{};
    }
    void listConversionCoversEachListWithASelection()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, made);
        QFETCH(QStringList, registered);
        TestProgram tp;
        // The settings of prepareConversion, except that images_in_source_dir is left as it
        // stands.
        program().ini_file_path = tp.path("mosaik.ini");
        QDir(tp.folder()).mkdir(QStringLiteral("out"));
        settings().target_dir = tp.path("out");
        settings().thumb_size = QStringLiteral("100");
        const QSize big(200, 150);
        const QStringList listed{makeFile(tp, "a.png", big), makeFile(tp, "b.png", big),
                                 makeFile(tp, "c.png", big), makeFile(tp, "d broken.png"),
                                 makeFile(tp, "notes.txt")};
        ViewImages v;
        v.Form_Load(listed);
        QVERIFY(v.waitForPicture());
        // Unselects a.png, which the load selected, so only rows clicked afterwards count as
        // selected.
        clickShown(v, ViewImages::Current, 0, false);
        clickShown(v, ViewImages::Current, 1, true); // b.png
        // b.png goes to the new list; the current list is now a.png, c.png, "d broken.png" and
        // notes.txt.
        v.list_DblClick(ViewImages::Current);
        clickShown(v, ViewImages::Current, 1, true); // c.png, shown again at the end
        if (selection == QLatin1String("new")) {
            clickShown(v, ViewImages::Current, 1, false);
            clickShown(v, ViewImages::New, 0, true);
        } else if (selection == QLatin1String("none")) {
            clickShown(v, ViewImages::Current, 1, false);
        }
        // The question comes first in every row, before the window looks for a selection; the
        // "none" row then gets the reminder scripted next.
        tp.ui.expectMessage(
            QStringLiteral("The new JPG thumbnail file(s) will be created in the %1 directory.  Is "
                           "this what you want?")
                .arg(tp.path("out")),
            platform::MsgBox::Yes);
        if (selection == QLatin1String("none"))
            tp.ui.expectMessage(
                QStringLiteral("You must select a file in one of the file lists ('Current File "
                               "List' or 'New File List') and try again."));
        else if (selection == QLatin1String("current"))
            tp.ui.expectMessage(std::nullopt, platform::MsgBox::Ok, [&] {
                const QString told = tp.ui.asked().last().text;
                QVERIFY2(told.startsWith(QStringLiteral("These images could not be created:\n") +
                                         tp.path("d broken.png") + QStringLiteral(": ")),
                         qPrintable(told));
                QCOMPARE(told.count(u'\n'), 1);
            });
        bool disabledDuring = false;
        QSignalSpy hidden(&v, &ViewImages::hidden);
        // disabledDuring latches once any yield sees the controls off and Frame2 hidden together.
        platform::setDoEventsHook([&] {
            disabledDuring = disabledDuring || (!v.controlsEnabled && !v.Frame2.visible);
            // Closing is refused mid-conversion; the hidden count below shows the window goes once
            // the run ends.
            if (selection == QLatin1String("closed"))
                QVERIFY(!v.Form_QueryUnload());
        });
        v.convertListToThumbnails();
        platform::setDoEventsHook({});
        VERIFY_DIALOGS(tp);
        QCOMPARE(hidden.size(), selection == QLatin1String("closed") ? 1 : 0);
        // A read may still be pending after the run; waiting lets the caption check below see its
        // result.
        QVERIFY(v.waitForPicture());
        for (QString& name : made)
            name = tp.path("out") + u'/' + name;
        QStringList out = QDir(tp.path("out")).entryList(QDir::Files);
        for (QString& name : out)
            name = tp.path("out") + u'/' + name;
        QCOMPARE(out, made);
        // Only the current-list row registers the target folder; replaceInStrings turns $T into
        // its path.
        QCOMPARE(thumbnail_directories(),
                 registered.replaceInStrings(QStringLiteral("$T"), tp.path("out")));
        QVERIFY(disabledDuring);
        // Whatever the outcome, the controls, Command6 and Frame2 are back on and no batch is
        // flagged as running.
        QVERIFY(v.controlsEnabled && v.Command6.enabled && v.Frame2.visible && !v.batch_create_running);
        if (selection == QLatin1String("current")) {
            // The current list's selection is unchanged: c.png alone, at row 1.
            QCOMPARE(selectedRows(v.flelist), QList<int>{1});
            QCOMPARE(v.caption, QStringLiteral("View Image - ") + tp.path("c.png"));
        }
    }

    void listConversionBesideTheSourcesTellsOnlyWhatWouldReplaceAPicture()
    {
        TestProgram tp;
        program().ini_file_path = tp.path("mosaik.ini");
        // No target folder is set, since every new file goes beside its source.
        settings().images_in_source_dir = true;
        settings().thumb_size = QStringLiteral("100");
        const QStringList listed{makeFile(tp, "big.png", QSize(200, 150)),
                                 makeFile(tp, "pic_tn.jpg", QSize(200, 150)),
                                 makeFile(tp, "small.png", QSize(80, 60))};
        const QByteArray before = tp.read("pic_tn.jpg");
        ViewImages v;
        v.Form_Load(listed);
        QVERIFY(v.waitForPicture());
        // Writing beside the sources, the question names no folder.
        tp.ui.expectMessage(
            QStringLiteral(
                "The new JPG thumbnail file(s) will be created in the directory where the "
                "source file is located.  Is this what you want?"),
            platform::MsgBox::Yes);
        // The message names only pic_tn.jpg; small.png, at 80 x 60, leaves neither a line here nor
        // a new file in the folder.
        tp.ui.expectMessage(
            QStringLiteral(
                "These images could not be created:\n%1: the new image would replace the "
                "picture it is made from.")
                .arg(tp.path("pic_tn.jpg")));
        v.convertListToThumbnails();
        VERIFY_DIALOGS(tp);
        // entryList sorts by name, so the expected list is in name order, and big_tn.jpg is the
        // only new file.
        QCOMPARE(QDir(tp.folder())
                     .entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files),
                 (QStringList{"big.png", "big_tn.jpg", "pic_tn.jpg", "small.png"}));
        QCOMPARE(tp.read("pic_tn.jpg"), before);
    }

    void aMadePictureNeverLandsOnAnotherPicture_data()
    {
        QTest::addColumn<QStringList>("files"); // "name@WxH"; those under "out/" are not listed
        QTest::addColumn<bool>("inSource");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("record");   // the thumbnail recorded for dog.jpg beforehand
        QTest::addColumn<QString>("told");     // $S the sources' folder, $T the target
        QTest::addColumn<QStringList>("kept"); // files that keep their bytes and time
        // The first argument is the picture being converted, the second the path already taken by
        // another file.
        const QString occupied = QStringLiteral(
            "%1: %2 is already there and is not a thumbnail this program made, so it was left as it is.");
        const QString overItself = QStringLiteral(
            "$S/dog_tn.jpg: the new image would replace the picture it is made from.");
        // dog_tn.jpg is listed as well, so its own entry gets the second line of the message.
        QTest::addRow("beside the sources, another photo named dog_tn.jpg is not made the "
                      "thumbnail of dog.jpg")
            << QStringList{"dog.jpg@200x150", "dog_tn.jpg@300x200"} << true << "Command6"
            << ""
            << "These images could not be created:\n" +
                   occupied.arg("$S/dog.jpg", "$S/dog_tn.jpg") + u'\n' + overItself
            << QStringList{"dog.jpg", "dog_tn.jpg"};
        // Recording dog_tn.jpg as dog.jpg's thumbnail beforehand does not let the photo there be
        // replaced: the message matches the row without a record.
        QTest::addRow("a photo in the place of the thumbnail recorded for dog.jpg stays")
            << QStringList{"dog.jpg@200x150", "dog_tn.jpg@300x200"} << true << "Command6"
            << "dog_tn.jpg"
            << "These images could not be created:\n" +
                   occupied.arg("$S/dog.jpg", "$S/dog_tn.jpg") + u'\n' + overItself
            << QStringList{"dog.jpg", "dog_tn.jpg"};
        QTest::addRow("the single thumbnail button tells the same")
            << QStringList{"dog.jpg@200x150", "dog_tn.jpg@300x200"} << true << "Command1"
            << ""
            << "The image was not created.\n" + occupied.arg("$S/dog.jpg", "$S/dog_tn.jpg")
            << QStringList{"dog.jpg", "dog_tn.jpg"};
        // The file in the target is not listed, so only dog.jpg's line appears.
        QTest::addRow("an unrelated file of the thumbnail's name in the target stays")
            << QStringList{"dog.jpg@200x150", "out/dog_tn.jpg@300x200"} << false << "Command6"
            << ""
            << "These images could not be created:\n" + occupied.arg("$S/dog.jpg", "$T/dog_tn.jpg")
            << QStringList{"dog.jpg", "out/dog_tn.jpg"};
        // An 80 x 60 picture is within the size; the copy would go to out/dog.png, where another
        // picture of that name already sits.
        QTest::addRow("a small picture's copy does not land on another picture of its name")
            << QStringList{"dog.png@80x60", "out/dog.png@300x200"} << false << "Command6"
            << ""
            << "These images could not be created:\n" + occupied.arg("$S/dog.png", "$T/dog.png")
            << QStringList{"dog.png", "out/dog.png"};
    }
    void aMadePictureNeverLandsOnAnotherPicture()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, inSource);
        QFETCH(QString, button);
        QFETCH(QString, record);
        QFETCH(QString, told);
        QFETCH(QStringList, kept);
        TestProgram tp;
        prepareConversion(tp, inSource);
        const auto expand = [&tp](const QString& text) { return withPlaces(tp, text); };
        // A fixed past time is set on every file, so a rewrite shows in lastModified even if the
        // bytes came out the same.
        const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6));
        QStringList listed;
        QHash<QString, QByteArray> before;
        for (const QString& spec : files) {
            const QString name = spec.section(u'@', 0, 0);
            // The part after '@' split on 'x': "200x150" gives 200 and 150.
            const QStringList wh = spec.section(u'@', 1).split(u'x');
            const QString path = makeFile(tp, name, QSize(wh.at(0).toInt(), wh.at(1).toInt()));
            QFile file(path);
            // setFileTime works only on an open file, hence the open first.
            QVERIFY(file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(past, QFileDevice::FileModificationTime));
            // before is keyed by the name as written, so "out/dog_tn.jpg" keys the file placed in
            // the target.
            before.insert(name, tp.read(name));
            // Files under "out/" only occupy a name in the target and are left off the list.
            if (!name.startsWith(QLatin1String("out/")))
                listed.append(path);
        }
        // Stores the record in the "Thumbnails (vi)" section, keyed by dog.jpg's path, before the
        // window opens.
        if (!record.isEmpty())
            settingsFile().put(QStringLiteral("Thumbnails (vi)"), tp.path("dog.jpg"),
                               tp.path(record));
        ViewImages v;
        v.Form_Load(listed);
        // Makes sure the first entry is selected, so both the single button and the list
        // conversion have something to work on.
        clickShown(v, ViewImages::Current, 0, true);
        // The first question's text is not checked; the Yes answer lets the work go on to the
        // refusal.
        tp.ui.expectMessage(std::nullopt, platform::MsgBox::Yes);
        tp.ui.expectMessage(expand(told));
        if (button == QLatin1String("Command1"))
            v.createThumbnailFile();
        else
            v.convertListToThumbnails();
        VERIFY_DIALOGS(tp);
        for (const QString& name : kept) {
            QCOMPARE(tp.read(name), before.value(name));
            QCOMPARE(QFileInfo(tp.path(name)).lastModified(), past);
        }
    }

    void fileButtonsWorkOnTheSelectedEntries_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("option");           // 0 Copy, 1 Move
        QTest::addColumn<QList<int>>("selection"); // rows of the current list
        QTest::addColumn<QStringList>(
            "prompts"); // expected prompts, in order, each answered Yes or OK
        QTest::addColumn<QStringList>("listAfter"); // $ the sources' folder, @ the target
        QTest::addColumn<QStringList>("inTarget");
        QTest::addRow("copy with nothing selected warns and changes nothing")
            << "Command3" << 0 << QList<int>{}
            << QStringList{"No files were selected to perform a file copy."}
            << QStringList{"$/a.png", "$/b.png", "$/c.png"} << QStringList{};
        QTest::addRow("copy leaves the list as it is")
            << "Command3" << 0 << QList<int>{0, 2} << QStringList{}
            << QStringList{"$/a.png", "$/b.png", "$/c.png"} << QStringList{"a.png", "c.png"};
        // For this row out/b.png is made beforehand, so the copy of b.png meets a file already
        // there.
        QTest::addRow("a replaced file is asked about with Yes, No and Cancel")
            << "Command3" << 0 << QList<int>{1} << QStringList{"replace"}
            << QStringList{"$/a.png", "$/b.png", "$/c.png"} << QStringList{"b.png"};
        // The moved files are listed under the target's paths, while b.png stays under the
        // sources' folder.
        QTest::addRow("move lists the moved files under their new paths")
            << "Command3" << 1 << QList<int>{0, 2} << QStringList{}
            << QStringList{"$/b.png", "@/a.png", "@/c.png"} << QStringList{"a.png", "c.png"};
        // Delete removes a.png and b.png, leaving c.png, and the frame's count drops to 1.
        QTest::addRow("delete drops the deleted entries and the count follows")
            << "Command7" << 0 << QList<int>{0, 1} << QStringList{"delete"}
            << QStringList{"$/c.png"} << QStringList{};
    }
    void fileButtonsWorkOnTheSelectedEntries()
    {
        QFETCH(QString, button);
        QFETCH(int, option);
        QFETCH(QList<int>, selection);
        QFETCH(QStringList, prompts);
        QFETCH(QStringList, listAfter);
        QFETCH(QStringList, inTarget);
        TestProgram tp;
        QDir(tp.folder()).mkdir(QStringLiteral("out"));
        settings().target_dir = tp.path("out");
        const QStringList listed = makeFiles(tp, {"a.png", "b.png", "c.png"});
        // Copies b.png into the target before the window opens, so the copy meets an existing
        // file.
        if (prompts.contains(QStringLiteral("replace")))
            QVERIFY(QFile::copy(listed.at(1), tp.path("out/b.png")));
        ViewImages v;
        v.Form_Load(listed);
        QVERIFY(v.waitForPicture());
        // The load selects row 0; unselecting it first leaves exactly the rows given as the
        // selection.
        clickShown(v, ViewImages::Current, 0, false);
        for (int row : selection)
            clickShown(v, ViewImages::Current, row, true);
        v.fileoption.index = option;
        for (const QString& prompt : prompts) {
            if (prompt == QLatin1String("replace")) {
                // Only the opening words and the YesNoCancel style of the question are pinned
                // down.
                tp.ui.expectMessage(std::nullopt, platform::MsgBox::Yes, [&] {
                    QVERIFY(tp.ui.asked().last().text.startsWith(
                        QStringLiteral("Do you want to replace:")));
                    QCOMPARE(tp.ui.asked().last().style, platform::MsgBox::YesNoCancel);
                });
            } else if (prompt == QLatin1String("delete")) {
                // Only the opening words of the delete question are checked; Yes lets the files
                // go.
                tp.ui.expectMessage(std::nullopt, platform::MsgBox::Yes, [&] {
                    QVERIFY(tp.ui.asked().last().text.startsWith(
                        QStringLiteral("Are you sure you want to delete the selected file(s)? ")));
                });
            } else {
                tp.ui.expectMessage(prompt);
            }
        }
        if (button == QLatin1String("Command3"))
            v.copyOrMoveSelected();
        else
            v.deleteSelected();
        VERIFY_DIALOGS(tp);
        // replaceInStrings changes listAfter in place and returns it, so both placeholders are
        // replaced before the comparison.
        listAfter.replaceInStrings(QStringLiteral("@"), tp.path("out"))
            .replaceInStrings(QStringLiteral("$"), tp.folder());
        QCOMPARE(v.flelist.entries, listAfter);
        QCOMPARE(v.Frame1.caption, QStringLiteral("Current File List ( %1)").arg(listAfter.size()));
        // Every listed path must exist on disk, so moved entries point at the files' new places.
        for (const QString& path : listAfter)
            QVERIFY2(QFile::exists(path), qPrintable(path));
        // QDir lists names sorted by name, which is the order the column is written in.
        QCOMPARE(QDir(tp.path("out")).entryList(QDir::Files), inTarget);
    }

    void associatedTextOpensForTheCurrentEntry_data()
    {
        QTest::addColumn<QString>("way"); // "button", "options" or "pop-up"
        QTest::addColumn<QString>(
            "entries"); // "none": no current entry; "current", "both": selected current entries
        QTest::addColumn<QStringList>("opened"); // o_filename of each editor opened
        // An empty name means the editor opened without a file.
        QTest::addRow("the button with no current entry opens on an empty name")
            << "button"
            << "none" << QStringList{""};
        QTest::addRow("Options always opens") << "options"
                                              << "none" << QStringList{""};
        QTest::addRow("the pop-up opens nothing without a selected current entry")
            << "pop-up"
            << "none" << QStringList{};
        // With selected current entries in both lists, the button takes the new list's.
        QTest::addRow("the new list's entry wins") << "button"
                                                   << "both" << QStringList{"b.png"};
        // The pop-up opens one editor per list, yet both of them show b.png.
        QTest::addRow("the pop-up opens once for each list")
            << "pop-up"
            << "both" << QStringList{"b.png", "b.png"};
        QTest::addRow("the pop-up with the current list's entry")
            << "pop-up"
            << "current" << QStringList{"a.png"};
    }
    void associatedTextOpensForTheCurrentEntry()
    {
        QFETCH(QString, way);
        QFETCH(QString, entries);
        QFETCH(QStringList, opened);
        TestProgram tp;
        ViewImages v;
        v.Form_Load(makeFiles(tp, {"a.png", "b.png"}));
        QVERIFY(v.waitForPicture());
        clickShown(v, ViewImages::Current, 1, true);
        v.list_DblClick(ViewImages::Current); // b.png in the new list, no current entry anywhere
        if (entries != QLatin1String("none"))
            clickShown(v, ViewImages::Current, 0, true);
        if (entries == QLatin1String("both")) {
            clickShown(v, ViewImages::New, 0, true);
            // Selects row 0 of the current list directly, since the click on the new list
            // unselects the other list's current entry.
            v.flelist.selected[0] = true;
        }
        QStringList shown;
        // One modal expectation per expected editor; an empty list scripts none, so opening one
        // would show up as unexpected.
        for (qsizetype i = 0; i < opened.size(); ++i) {
            tp.ui.expectModal(QStringLiteral("frm_assoctext2"), [&](QObject* editor) {
                auto* text = qobject_cast<AssocText*>(editor);
                QVERIFY(text);
                shown << text->o_filename.caption;
                // Each editor finds the window that opened it recorded in program().
                QCOMPARE(program().assoc_text_caller, QStringLiteral("viewem"));
            });
        }
        if (way == QLatin1String("button"))
            v.associateText();
        else if (way == QLatin1String("options"))
            v.runMenuCommand(&ViewImages::associateText);
        else
            v.runMenuCommand(&ViewImages::associateFromMenu);
        VERIFY_DIALOGS(tp);
        for (QString& name : opened) {
            if (!name.isEmpty())
                name = tp.path(name);
        }
        QCOMPARE(shown, opened);
        // The editors are the only dialogs recorded, one per expected name.
        QCOMPARE(tp.ui.asked().size(), opened.size());
    }

    void htmlBackgroundComesFromTheListsOrTheDialog_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("selected");      // the current list's current entry
        QTest::addColumn<QString>("background"); // "" none, else a name in the test folder
        // Label2 takes PIC.PNG even though the current entry is not selected.
        QTest::addRow("a click on the left edge takes the current entry, selected or not")
            << "Label2" << false << "PIC.PNG";
        QTest::addRow("a double click takes the selected current entry as it is")
            << "dblclick" << true << "PIC.PNG";
        QTest::addRow("a double click without one asks with the file dialog")
            << "dblclick" << false << "back.gif";
        QTest::addRow("Options > Set HTML Background does the same")
            << "options" << false << "back.gif";
        QTest::addRow("Options > Clear HTML Background") << "clear" << true << "";
    }
    void htmlBackgroundComesFromTheListsOrTheDialog()
    {
        QFETCH(QString, action);
        QFETCH(bool, selected);
        QFETCH(QString, background);
        TestProgram tp;
        // A prior value, so each row shows it being replaced or cleared.
        settings().html_background = QStringLiteral("/old.gif");
        ViewImages v;
        v.Form_Load(makeFiles(tp, {"PIC.PNG"}));
        QVERIFY(v.waitForPicture());
        clickShown(v, ViewImages::Current, 0, selected);
        // Only the rows expecting back.gif script the file dialog; the others must take their
        // value without asking.
        if (background == QLatin1String("back.gif"))
            tp.ui.expectFile(QStringLiteral("Select HTML Background"), tp.path(background));
        if (action == QLatin1String("Label2"))
            v.Label2_Click();
        else if (action == QLatin1String("dblclick"))
            v.htmlbackground_DblClick();
        else
            v.runMenuCommand(action == QLatin1String("clear")
                                 ? &ViewImages::clearHtmlBackground
                                 : &ViewImages::htmlbackground_DblClick);
        VERIFY_DIALOGS(tp);
        const QString expected = background.isEmpty() ? QString() : tp.path(background);
        QCOMPARE(settings().html_background.text(), expected);
        QCOMPARE(v.htmlbackground.caption, expected);
        // The menu caption is compared only for rows that go through the double click or the menu,
        // e.g. "Set HTML Background (<path>)" once a background is set.
        if (action != QLatin1String("Label2"))
            QCOMPARE(v.setBackgroundCaption,
                     expected.isEmpty() ? QStringLiteral("Set HTML Background")
                                        : QStringLiteral("Set HTML Background (%1)").arg(expected));
    }

    void thumbnailBackgroundColourIsStoredUnlessCancelled()
    {
        TestProgram tp;
        settings().thumb_bg_color = QStringLiteral("16777215");
        ViewImages v;
        v.Form_Load({});
        // A cancelled colour dialog leaves the stored text as it was.
        tp.ui.expectColor(std::nullopt);
        v.runMenuCommand(&ViewImages::changeThumbnailColor);
        QCOMPARE(settings().thumb_bg_color.text(), QStringLiteral("16777215"));
        // 0x10, 0x20, 0x30 are stored as 0x302010, that is 48 × 65536 + 32 × 256 + 16 = 3153936,
        // and the viewer's back colour takes the same value.
        tp.ui.expectColor(QColor(0x10, 0x20, 0x30));
        v.runMenuCommand(&ViewImages::changeThumbnailColor);
        VERIFY_DIALOGS(tp);
        // Red in the low byte.
        QCOMPARE(settings().thumb_bg_color.text(), QStringLiteral("3153936"));
        QCOMPARE(v.viewimage.backColor(), 0x302010u);
    }

    void viewThumbnailLimitsThePreview()
    {
        TestProgram tp;
        ViewImages v;
        v.Form_Load({makeFile(tp, "a.png", QSize(400, 300))});
        QVERIFY(v.waitForPicture());
        // An empty size makes the toggle fall back to 100, which it also stores.
        settings().thumb_size = QString();
        v.runMenuCommand(&ViewImages::toggleViewThumbnail);
        QVERIFY(v.viewThumbnail);
        QCOMPARE(settings().thumb_size.text(), QStringLiteral("100"));
        // 400 x 300 scaled to fit 100 keeps its shape, 100 x 75; at 80 it becomes 80 x 60.
        QCOMPARE(v.viewimage.picture().size(), QSize(100, 75));
        // The size box moves the limit while the preview is on.
        v.o_tn_size.text = QStringLiteral("80");
        v.o_tn_size_Change();
        QCOMPARE(v.viewimage.picture().size(), QSize(80, 60));
        // The width label still gives the file's own width, not the preview's.
        QCOMPARE(v.o_width.caption, QStringLiteral("Width =  400"));
        v.runMenuCommand(&ViewImages::toggleViewThumbnail);
        QVERIFY(!v.viewThumbnail);
        // The limit goes back to 0 once the preview is off.
        QCOMPARE(v.viewimage.sizeLimit(), 0);
        // The picture is read again at the size the frame shows it.
        QVERIFY(v.waitForPicture());
        QCOMPARE(v.viewimage.fileName(), tp.path("a.png"));
        // The expected size is the widget's width and height each divided by 15 and rounded, so it
        // follows whatever size the frame has.
        QCOMPARE(v.viewimage.picture().size(),
                 QSize(qRound(v.viewimage.width() / 15), qRound(v.viewimage.height() / 15)));
        VERIFY_DIALOGS(tp);
    }

    void addedFileKeepsItsCaseAndGoesWhereTheCurrentEntryIsSelected()
    {
        TestProgram tp;
        ViewImages v;
        v.Form_Load(makeFiles(tp, {"b.png", "c.png", "d.png"}));
        QVERIFY(v.waitForPicture());
        // b.png, the current entry after loading, goes to the new list.
        v.list_DblClick(ViewImages::Current);  // b.png, unselected in the new list
        clickShown(v, ViewImages::Current, 1, true); // d.png
        // No file is made at this path: the dialog's answer is scripted, and the name keeps its
        // capitals and its space.
        const QString chosen = tp.folder() + QStringLiteral("/Art/A Photo.JPG");
        tp.ui.expectFile(QStringLiteral("Select A File"), chosen);
        v.runMenuCommand(&ViewImages::addFile);
        VERIFY_DIALOGS(tp);
        // The added path takes row 0, ahead of c.png, which moves d.png from row 1 to row 2.
        QCOMPARE(v.flelist.entries, (QStringList{chosen, tp.path("c.png"), tp.path("d.png")}));
        // The entry that was current stays current and selected.
        QCOMPARE(v.flelist.current, 2);
        QCOMPARE(selectedRows(v.flelist), QList<int>{2});
        QCOMPARE(v.newlist.entries, QStringList{tp.path("b.png")});
        // The folder of the chosen file is stored with a trailing slash.
        QCOMPARE(settings().last_directory.text(), tp.folder() + QStringLiteral("/Art/"));
        // A cancelled dialog adds nothing and forgets no folder.
        tp.ui.expectFile(QStringLiteral("Select A File"), std::nullopt);
        v.runMenuCommand(&ViewImages::addFile);
        VERIFY_DIALOGS(tp);
        // The list keeps its three entries after the cancel.
        QCOMPARE(v.flelist.count(), 3);
        QCOMPARE(settings().last_directory.text(), tp.folder() + QStringLiteral("/Art/"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot of TestViewImages as a
// test, each after its _data slot.
QTEST_MAIN(TestViewImages)
#include "tst_viewimages.moc"
