/*
 * Drives a LibraryCatalog and its FrmLibraryCatalog window through data-driven Qt Test cases:
 * titles kept with their entries, fitting the shown picture, thumbnail size rules, prompting for
 * titles, one-picture and whole-list conversions, closing in mid-run, cancelled file dialogs,
 * loading and saving data files, writing the web page catalog and choosing the HTML background.
 * Each case builds a TestProgram that supplies the folder, the scripted dialogs in tp.ui and the
 * shell. It writes pictures with the helpers below, calls Form_Load and waits for the shown
 * picture before it touches the catalog or opens a window. Each dialog a case expects is queued on
 * tp.ui before the action and checked afterwards with VERIFY_DIALOGS.
 */
#include "viewer/widgets/frmlibrarycatalog.h"
#include "viewer/librarycatalog.h"

#include "settings/program.h"

#include "platform/events.h"

#include "listentries.h"
#include "testpictures.h"
#include "testprogram.h"
#include "windowsleft.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace mosaicon;
using viewer::FrmLibraryCatalog;
using viewer::LibraryCatalog;

namespace {

// Pictures of these names in the program folder, as the main list gives them.
QStringList pictures(const TestProgram& tp, const QStringList& names)
{
    // Each name becomes a 40 by 30 dark cyan JPEG; the paths come back in the order the names were
    // given, with no sorting here, so a case that compares against the list must pass its names
    // already in the list's order.
    QStringList paths;
    for (const QString& name : names) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(tp.path(name), "JPEG");
        paths.append(tp.path(name));
    }
    return paths;
}

// Writes one w by h dark cyan JPEG under the given name and returns its path; the conversion cases
// use the size to put one picture over the thumbnail size and one within it.
QString picture(const TestProgram& tp, const QString& name, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(tp.path(name), "JPEG");
    return tp.path(name);
}

// A catalog over a big and a small picture, a JPEG cut short and a text
// file, with the thumbnails going to "thumbs"; sorted: big.jpg, broken.jpg,
// notes.txt, small.jpg.
QStringList conversionFixture(TestProgram& tp, LibraryCatalog& catalog)
{
    // The list is built first, so broken.jpg and notes.txt get their contents on the next two
    // lines, still before Form_Load reads the list.
    const QStringList paths{picture(tp, QStringLiteral("big.jpg"), 200, 60), tp.path("broken.jpg"),
                            tp.path("notes.txt"), picture(tp, QStringLiteral("small.jpg"), 80, 60)};
    tp.write("broken.jpg", cutShortJpeg());
    tp.write("notes.txt", "text");
    QDir(tp.folder()).mkpath(QStringLiteral("thumbs"));
    // With a thumbnail size of 100, big.jpg (200 by 60) is over the size and small.jpg (80 by 60)
    // is within it, which the expected thumbnails and messages in the conversion cases depend on.
    program().ini_file_path = tp.path("mosaik.ini");
    settings().thumb_size = QStringLiteral("100");
    settings().target_dir = tp.path("thumbs");
    catalog.Form_Load(paths);
    // QVERIFY returns from the function it sits in, and this helper returns a list, so the check
    // is wrapped in a lambda; a failure is recorded and the paths are still returned.
    [&] { QVERIFY(catalog.waitForPicture()); }();
    return paths;
}

// Reads each entry's thumbnail field in catalog order, an empty string where none is recorded;
// titles below does the same for the title field.
QStringList thumbnails(const LibraryCatalog& catalog)
{
    QStringList out;
    for (const catalog::CatalogEntry& entry : catalog.contents().entries())
        out.append(entry.thumbnail);
    return out;
}

QStringList titles(const LibraryCatalog& catalog)
{
    QStringList out;
    for (const catalog::CatalogEntry& entry : catalog.contents().entries())
        out.append(entry.title);
    return out;
}

// Sends the focus-out straight to the box, so the handler bound to leaving the title box runs
// without the window being shown or real focus moving.
void leave(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace

// Every slot here is either a test or its _data table; a table's rows run the test of the same
// name once each.
class TestLibraryCatalog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after each test function, so VERIFY_NO_WINDOW_LEFT runs after every
    // case here.
    void cleanup() { VERIFY_NO_WINDOW_LEFT(); }

    void aTypedTitleStaysWithItsEntry_data()
    {
        QTest::addColumn<int>("entry"); // in the window's list: A.jpg, a.jpg, b.jpg
        QTest::addColumn<QString>("title");
        // Rows 0 and 1 are names that differ only in case; the third row's markup and ampersand
        // must come back exactly as typed.
        QTest::addRow("the upper-case twin") << 0 << "Harbour";
        QTest::addRow("the lower-case twin") << 1 << "Harbour";
        QTest::addRow("a title that holds markup stays as typed")
            << 2 << "<b>Harbour</b> & <i>boats</i>";
    }
    void aTypedTitleStaysWithItsEntry()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        TestProgram tp;
        const QStringList sorted = pictures(tp, {"A.jpg", "a.jpg", "b.jpg"});
        LibraryCatalog catalog;
        // Form_Load gets the paths reversed, yet the window and the catalog must list them as
        // A.jpg, a.jpg, b.jpg, so the entry column counts in that order.
        catalog.Form_Load({sorted[2], sorted[1], sorted[0]});
        QVERIFY(catalog.waitForPicture());
        FrmLibraryCatalog window(&catalog);
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("o_image_title"));

        window.flelist()->setCurrentRow(entry);
        box->setText(title);
        // The title is stored only when the box is left, so leaving comes before the row changes.
        leave(box);
        // Picks a different row in each case: 0 goes to 1, 1 goes to 2, and 2 wraps round to 0.
        const int other = (entry + 1) % 3;
        window.flelist()->setCurrentRow(other);
        // The other entry has no title, so the box must be emptied rather than keep the text typed
        // for the first entry.
        QCOMPARE(box->text(), QString());
        window.flelist()->setCurrentRow(entry);

        // Coming back must reload the typed title, which shows it went to this entry and not to
        // its case twin.
        QCOMPARE(box->text(), title);
        QCOMPARE(window.windowTitle(), QStringLiteral("Image Catalog - ") + sorted[entry]);
        QCOMPARE(listEntries(window.flelist()), sorted);
        QCOMPARE(catalog.flelist(), sorted);
        // Three empty strings; only the edited entry's slot gets the title, so any title that
        // leaked to a twin shows up as a mismatch.
        QStringList expected(3);
        expected[entry] = title;
        QCOMPARE(titles(catalog), expected);
        VERIFY_DIALOGS(tp);
    }

    void thePictureIsFittedWhereTheFrameShowsIt_data()
    {
        QTest::addColumn<QSize>("window");
        // In integer division this is 453 by 446 pixels.
        QTest::addRow("a window at its smallest") << QSize(6800 / 15, 6700 / 15);
        QTest::addRow("a large window") << QSize(1400, 1000);
    }
    void thePictureIsFittedWhereTheFrameShowsIt()
    {
        QFETCH(QSize, window);
        TestProgram tp;
        LibraryCatalog catalog;
        catalog.Form_Load({picture(tp, QStringLiteral("photo.jpg"), 2000, 1500)});
        QVERIFY(catalog.waitForPicture());
        FrmLibraryCatalog dialog(&catalog);
        // The dialog is shown before the resize, so the new size is laid out on a visible window.
        dialog.show();
        dialog.resize(window);
        auto* frame = dialog.findChild<QWidget*>(QStringLiteral("Frame2"));
        QLabel* shown = dialog.viewimage();
        // Wholly inside where it can be seen (below the caption, inside the
        // border), and as wide or as high as that less a small margin.
        const auto fitted = [&] {
            const QRect room = frame->contentsRect();
            const QRect at = shown->geometry();
            return shown->isVisible() && room.contains(at) &&
                   (at.width() >= room.width() - 20 || at.height() >= room.height() - 20);
        };
        // QTRY_VERIFY keeps processing events and retrying until the check passes or its timeout
        // runs out, since the fit follows the resize only after events are handled.
        QTRY_VERIFY(fitted());
        // The pixmap must be exactly the label's size, so the label neither crops nor stretches
        // the scaled picture.
        QCOMPARE(shown->pixmap().size(), shown->size());
        // The width label reports the original 2000 pixels, not the fitted size, with two spaces
        // after the equals sign.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("o_width"))->text(),
                 QStringLiteral("Width =  2000"));
        dialog.close();
    }

    void leavingTheTitleBoxWithSeveralSelectedSetsTheShownEntryOnly()
    {
        TestProgram tp;
        const QStringList paths = pictures(tp, {"1.jpg", "2.jpg", "3.jpg"});
        LibraryCatalog catalog;
        catalog.Form_Load(paths);
        QVERIFY(catalog.waitForPicture());
        catalog.contents().entry(1).title = QStringLiteral("Quay");
        FrmLibraryCatalog window(&catalog);
        // Row 1 is selected first, then rows 0 and 2 are added; the last setCurrentRow leaves row
        // 2 current with all three selected.
        window.flelist()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
        window.flelist()->setCurrentRow(0, QItemSelectionModel::Select);
        window.flelist()->setCurrentRow(2, QItemSelectionModel::Select);
        // The list's selection is mirrored into catalog.selected.
        QCOMPARE(catalog.selected, QList<bool>({true, true, true}));
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("o_image_title"));
        box->setText(QStringLiteral("Pier"));
        leave(box);
        // Only the current entry, row 2, gets the new title; entry 1 keeps Quay and entry 0 stays
        // empty, although all three are selected.
        QCOMPARE(titles(catalog),
                 QStringList({QString(), QStringLiteral("Quay"), QStringLiteral("Pier")}));
    }

    void thumbnailSizeRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<QString>("kept");
        // Each of the three refused values falls back to 100 with its own message; a plain size is
        // kept with no message.
        QTest::addRow("zero")
            << "0"
            << "Thumbnail size cannot be zero.  The default size of 100 will be used."
            << "100";
        QTest::addRow("a leading zero") << "050"
                                        << "Thumbnail size cannot be prefixed with a zero.  The "
                                           "default size of 100 will be used."
                                        << "100";
        QTest::addRow("blank")
            << ""
            << "The thumbnail size cannot be blank.  The default size of 100 will be used."
            << "100";
        QTest::addRow("a size") << "150"
                                << ""
                                << "150";
    }
    void thumbnailSizeRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, kept);
        TestProgram tp;
        LibraryCatalog catalog;
        // An empty list is enough for this case; the size box must already read 100, the value
        // every refusal falls back to.
        catalog.Form_Load({});
        QCOMPARE(catalog.o_tn_size.text, QStringLiteral("100"));
        if (!message.isEmpty())
            tp.ui.expectMessage(message);
        catalog.o_tn_size.text = typed;
        // The change handler is called by hand once the text is set.
        catalog.o_tn_size_Change();
        VERIFY_DIALOGS(tp);
        QCOMPARE(tp.ui.asked().size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(catalog.o_tn_size.text, kept);
        // The kept value must reach the settings as well as the box.
        QCOMPARE(settings().thumb_size.text(), kept);
    }

    void promptForTitlesStopsAtAnEmptyAnswer()
    {
        TestProgram tp;
        const QStringList paths = pictures(tp, {"1.jpg", "2.jpg", "3.jpg"});
        LibraryCatalog catalog;
        catalog.Form_Load(paths);
        QVERIFY(catalog.waitForPicture());
        // Only entry 1 is selected, so prompting starts there.
        catalog.selected = {false, true, false};
        const QString prompt = QStringLiteral("Enter the title for this image.");
        // The first prompt is answered Two and the second with an empty string, which must end the
        // prompting.
        tp.ui.expectInput(prompt, QStringLiteral("Two")).expectInput(prompt, QString());
        catalog.promptForTitles();
        VERIFY_DIALOGS(tp);
        // Each prompt's dialog title is the path of the entry being titled: entry 1 first, then
        // entry 2.
        QCOMPARE(tp.ui.asked().at(0).title, paths[1]);
        QCOMPARE(tp.ui.asked().at(1).title, paths[2]);
        QCOMPARE(titles(catalog), QStringList({QString(), QStringLiteral("Two"), QString()}));
        // The empty answer leaves entry 2 current and alone selected, while entry 1 is deselected
        // after being titled.
        QCOMPARE(catalog.ListIndex, 2);
        QCOMPARE(catalog.selected, QList<bool>({false, false, true}));
    }

    void optionsConversionsRecordThumbnailsOnlyWhenTheyExist_data()
    {
        QTest::addColumn<int>("index"); // Options item
        QTest::addColumn<int>("entry"); // the entry shown
        // The expected thumbnail field of each of the four fixture entries, in list order.
        QTest::addColumn<QStringList>(
            "thumbs");                         // afterwards, "T/" standing for the target directory
        QTest::addColumn<QStringList>("made"); // files in the target directory
        QTest::addColumn<QString>("told");     // the message after the confirmation; empty: none
        QTest::addColumn<bool>("inTheWay");    // another picture named big_tn.jpg is in the target
        // Item 30 covers all four entries: big.jpg gets a reduced copy in the target, small.jpg
        // records its own name because it is within the size, and the unreadable broken.jpg loses
        // its stale thumbnail and is reported.
        QTest::addRow("the list to thumbnails: a reduced one, a small picture as its own, none for "
                      "the damaged one")
            << 30 << 0 << QStringList{"T/big_tn.jpg", "", "", "small.jpg"}
            << QStringList{"big_tn.jpg"} << "These images could not be made:" << false;
        // The picture already at big_tn.jpg is left, so big.jpg records no thumbnail and nothing
        // new is written.
        QTest::addRow(
            "the list to thumbnails leaves another picture of a thumbnail's name, and tells")
            << 30 << 0 << QStringList{"", "", "", "small.jpg"} << QStringList{"big_tn.jpg"}
            << "These images could not be made:" << true;
        // Item 25 writes JPG copies of the two readable pictures and records no thumbnail; the
        // stale one on entry 1 is left alone.
        QTest::addRow("the list to JPGs records no thumbnail")
            << 25 << 0 << QStringList{"", "stale", "", ""} << QStringList{"big.jpg", "small.jpg"}
            << "These images could not be made:" << false;
        // Item 15 works on the shown entry only, here big.jpg, so entry 1's stale thumbnail stays.
        QTest::addRow("the thumbnail of a large picture")
            << 15 << 0 << QStringList{"T/big_tn.jpg", "stale", "", ""} << QStringList{"big_tn.jpg"}
            << "" << false;
        QTest::addRow("the thumbnail of a large picture is not made over another picture")
            << 15 << 0 << QStringList{"", "stale", "", ""} << QStringList{"big_tn.jpg"}
            << "These images could not be made:" << true;
        // Entry 3 is small.jpg, 80 by 60, which is not larger than the size of 100.
        QTest::addRow("no thumbnail of a picture within the size")
            << 15 << 3 << QStringList{"", "stale", "", ""} << QStringList{}
            << "The thumbnail was not created because it would be larger than the size of the "
               "original image."
            << false;
        QTest::addRow("no thumbnail of a text file")
            << 15 << 2 << QStringList{"", "stale", "", ""} << QStringList{}
            << "The thumbnail was not created because this file is not an image." << false;
        // Item 30 with the folder removed: stale stays and nothing is made, as the folder is
        // reported before any picture starts.
        QTest::addRow("a missing target folder is told once, before anything is made")
            << 30 << 0 << QStringList{"", "stale", "", ""} << QStringList{}
            << "The images were not made because the target directory" << false;
    }
    void optionsConversionsRecordThumbnailsOnlyWhenTheyExist()
    {
        QFETCH(int, index);
        QFETCH(int, entry);
        QFETCH(QStringList, thumbs);
        QFETCH(QStringList, made);
        QFETCH(QString, told);
        QFETCH(bool, inTheWay);
        TestProgram tp;
        LibraryCatalog catalog;
        // The returned paths are not needed; the fixture leaves big.jpg, broken.jpg, notes.txt and
        // small.jpg at rows 0 to 3.
        conversionFixture(tp, catalog);
        // The stale marker on broken.jpg's entry shows which runs rewrite the thumbnails of
        // entries they cannot convert.
        catalog.contents().entry(1).thumbnail = QStringLiteral("stale");
        // A 300 by 200 picture sits where big.jpg's thumbnail would go, and its bytes are kept to
        // prove it is never overwritten.
        if (inTheWay)
            picture(tp, QStringLiteral("thumbs/big_tn.jpg"), 300, 200);
        const QByteArray other = inTheWay ? tp.read("thumbs/big_tn.jpg") : QByteArray();
        // The missing-folder case is known by its expected message, and the folder the fixture
        // made is removed for it here.
        const bool gone = told.contains(QLatin1String("target directory"));
        if (gone)
            QDir(tp.path("thumbs")).removeRecursively();
        // The entry is made current and the only one selected, then the click shows it; the wait
        // lets the picture load before converting.
        catalog.ListIndex = entry;
        catalog.selected = {false, false, false, false};
        catalog.selected[entry] = true;
        catalog.flelist_Click();
        QVERIFY(catalog.waitForPicture());
        // Items 25 and 20 make JPG files and items 15 and 30 make JPG thumbnail files, so the
        // confirmation wording differs.
        const QString files = index == 25 || index == 20 ? "JPG file(s)" : "JPG thumbnail file(s)";
        tp.ui.expectMessage(
            QStringLiteral(
                "The new %1 will be created in the %2 directory.  Is this what you want?")
                .arg(files, tp.path("thumbs")),
            platform::MsgBox::Yes);
        // Whatever follows the confirmation is accepted with any text here and checked from
        // tp.ui.asked below.
        if (!told.isEmpty())
            tp.ui.expectMessage(std::nullopt);
        // Maps the Options item numbers to the catalog methods they run, so each row calls the
        // same method the menu item would.
        const QHash<int, void (LibraryCatalog::*)()> options{
            {15, &LibraryCatalog::createThumbnailFile},
            {20, &LibraryCatalog::createJpegFile},
            {25, &LibraryCatalog::convertListToJpegs},
            {30, &LibraryCatalog::convertListToThumbnails},
        };
        (catalog.*options.value(index))();
        VERIFY_DIALOGS(tp);
        // Only the confirmation is shown when nothing is told; otherwise exactly one more message
        // follows it.
        QCOMPARE(tp.ui.asked().size(), told.isEmpty() ? 1 : 2);
        if (!told.isEmpty()) {
            const QString text = tp.ui.asked().last().text;
            QVERIFY2(text.startsWith(told), qPrintable(text));
            // One file is named, once: the damaged picture, or the missing folder;
            // besides, the picture whose thumbnail found another picture in its place.
            const QString inPlace =
                tp.path("big.jpg") + ": " + tp.path("thumbs/big_tn.jpg") +
                " is already there and is not a thumbnail this program made, so it was left as it is.";
            // Counts how many paths the message names: none for a single-thumbnail refusal, one
            // for broken.jpg or the missing folder, and with a picture in the way the sentence
            // below adds two; item 30 therefore gives 3 and item 15 gives 2.
            QCOMPARE(text.count(tp.folder()), told.startsWith(QLatin1String("The thumbnail")) ? 0
                                              : inTheWay ? 3 - (index == 15)
                                                         : 1);
            // A list message must name broken.jpg, except for item 15, which handles big.jpg
            // alone.
            QVERIFY(!told.startsWith(QLatin1String("These")) || index == 15 ||
                    text.contains(tp.path("broken.jpg")));
            QCOMPARE(text.contains(inPlace), inTheWay);
        }
        // replaceInStrings changes the expected list in place, turning T/ into the real target
        // folder before the comparison.
        QCOMPARE(thumbnails(catalog), thumbs.replaceInStrings(QStringLiteral("T/"), tp.path("thumbs/")));
        // entryList sorts by name, and it returns nothing for a folder that was removed, so the
        // missing-folder row expects an empty list.
        QCOMPARE(QDir(tp.path("thumbs")).entryList(QDir::Files), made);
        if (inTheWay)
            QCOMPARE(tp.read("thumbs/big_tn.jpg"), other);
        // A removed target folder must not be recreated by the run.
        QCOMPARE(QFileInfo::exists(tp.path("thumbs")), !gone);
        QVERIFY(!catalog.batch_create_running);
        // The run flag is cleared and Frame2 is visible again afterwards, whichever way the run
        // ended.
        QVERIFY(catalog.Frame2.visible);
    }

    // Closed while a list is converted, the window stays until the pictures
    // in hand are done, then goes without telling what could not be made;
    // closed while its pages are written, it stays until all are, then goes.
    // One picture is made the same way, beside the window.
    void closingWhileAListIsConvertedStopsItAndLeaves_data()
    {
        // Item 0 is not an Options number; it stands for the web page catalog button's handler.
        QTest::addColumn<int>("index"); // the Options item; 0: the web page catalog
        QTest::addColumn<QStringList>("made");
        // The close comes before the list's first picture starts.
        QTest::addRow("a list of thumbnails") << 30 << QStringList{};
        // A single conversion still finishes its one picture despite the close.
        QTest::addRow("one thumbnail") << 15 << QStringList{QStringLiteral("big_tn.jpg")};
        QTest::addRow("one JPG file") << 20 << QStringList{QStringLiteral("big.jpg")};
        QTest::addRow("the web pages are all written first")
            << 0 << QStringList{QStringLiteral("mkn_catalog.htm"), QStringLiteral("mkncat1.htm")};
    }
    void closingWhileAListIsConvertedStopsItAndLeaves()
    {
        QFETCH(int, index);
        QFETCH(QStringList, made);
        TestProgram tp;
        LibraryCatalog catalog;
        conversionFixture(tp, catalog);
        FrmLibraryCatalog window(&catalog);
        // open() shows the window without blocking, so the run below takes place while it is on
        // screen.
        window.open();
        QSignalSpy hidden(&catalog, &LibraryCatalog::hidden);
        int keptWhileRunning = 0;
        // Runs at each yield during the run: while the run flag is set it asks the window to
        // close, then counts a yield where the window is still visible, hidden has not been
        // emitted and the list is disabled.
        platform::setDoEventsHook([&] {
            if (!catalog.batch_create_running)
                return;
            window.reject();
            if (window.isVisible() && hidden.isEmpty() && !window.flelist()->isEnabled())
                ++keptWhileRunning;
        });
        // The confirmation is answered Yes whatever its wording; no later message is queued, as
        // nothing is reported after the close.
        tp.ui.expectMessage(std::nullopt, platform::MsgBox::Yes);
        const QHash<int, void (LibraryCatalog::*)()> options{
            {0, &LibraryCatalog::b_create_web_page_catalog_Click},
            {15, &LibraryCatalog::createThumbnailFile},
            {20, &LibraryCatalog::createJpegFile},
            {30, &LibraryCatalog::convertListToThumbnails},
        };
        (catalog.*options.value(index))();
        // The hook is cleared before any check, since a failing check returns early and would
        // leave it set for later cases.
        platform::setDoEventsHook({});
        VERIFY_DIALOGS(tp);
        // For the web catalog only the .htm pages are compared, so thumbnails written beside them
        // do not count.
        const QStringList pages = index == 0 ? QStringList{QStringLiteral("*.htm")} : QStringList{};
        QCOMPARE(QDir(tp.path("thumbs")).entryList(pages, QDir::Files), made);
        // At least one yield must have found the window kept open and locked while the run went
        // on.
        QVERIFY(keptWhileRunning >= 1);
        // hidden must fire once, after the run, and the window must then be gone.
        QCOMPARE(hidden.size(), 1);
        QVERIFY(!window.isVisible());
        QVERIFY(!catalog.batch_create_running);
    }

    void aCancelledFileDialogChangesNothing_data()
    {
        QTest::addColumn<int>("command"); // Options item, or 0 for the Select File button
        QTest::addRow("Select File") << 0;
        QTest::addRow("Load Saved File") << 35;
    }
    void aCancelledFileDialogChangesNothing()
    {
        QFETCH(int, command);
        TestProgram tp;
        LibraryCatalog catalog;
        catalog.Form_Load(pictures(tp, {"1.jpg", "2.jpg"}));
        QVERIFY(catalog.waitForPicture());
        catalog.contents().entry(1).title = QStringLiteral("Quay");
        // The output file and last directory are set so the cancelled dialog can be shown to leave
        // them as they were.
        catalog.o_output_file.text = tp.path("old.txt");
        settings().last_directory = tp.path("start/");
        const QList<catalog::CatalogEntry> before = catalog.contents().entries();
        // std::nullopt answers the file dialog as cancelled.
        tp.ui.expectFile(QStringLiteral("Select The Catalog Output File"), std::nullopt);
        if (command == 0)
            catalog.b_select_file_Click();
        else
            catalog.loadSavedFile();
        VERIFY_DIALOGS(tp);
        QCOMPARE(catalog.o_output_file.text, tp.path("old.txt"));
        QCOMPARE(settings().last_directory.text(), tp.path("start/"));
        QCOMPARE(catalog.contents().entries(), before);
        // The caption keeps the count of two entries, written with a space after the parenthesis.
        QCOMPARE(catalog.Frame1.caption, QStringLiteral("Current File List ( 2)"));
    }

    void loadingADataFileReplacesTheCatalogWhole_data()
    {
        QTest::addColumn<QByteArray>("file");    // "P/" stands for the program folder
        QTest::addColumn<QStringList>("images"); // file names afterwards, in list order
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("told");
        // A FORMAT 1 file lists b, a, A; the catalog must list them as A.jpg, a.jpg, b.jpg, each
        // keeping its own title, and tell nothing.
        QTest::addRow(
            "entries out of order are listed in the one image order, each with its own title")
            << QByteArray(
                   "FORMAT:1.  image,title\r\nFIELDS:image file, title\r\n\"P/b.jpg\",\"Bee\"\r\n"
                   "\"P/a.jpg\",\"small a\"\r\n\"P/A.jpg\",\"capital A\"\r\n")
            << QStringList{"A.jpg", "a.jpg", "b.jpg"} << QStringList{"capital A", "small a", "Bee"}
            << false;
        // A FORMAT 2 file with an empty FIELDS line and a last record of one field is reported;
        // the two loaded pictures stay, untitled.
        QTest::addRow("a file cut short is told; the catalog and the chosen output file stay")
            << QByteArray("FORMAT:2.  "
                          "image,thumbnail,title\r\nFIELDS:\r\n\"P/"
                          "b.jpg\",\"tn_b.jpg\",\"Bee\"\r\n\"P/a.jpg\"\r\n")
            << QStringList{"1.jpg", "2.jpg"} << QStringList{"", ""} << true;
    }
    void loadingADataFileReplacesTheCatalogWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, images);
        QFETCH(QStringList, titles);
        QFETCH(bool, told);
        TestProgram tp;
        LibraryCatalog catalog;
        catalog.Form_Load(pictures(tp, {"1.jpg", "2.jpg"}));
        QVERIFY(catalog.waitForPicture());
        catalog.o_output_file.text = tp.path("old.txt");
        QByteArray bytes = file;
        // replace changes bytes in place, so bytes keeps the written contents for the later check
        // that a refused file is never rewritten.
        tp.write("data.txt", bytes.replace("P/", tp.folder().toUtf8() + "/"));
        FrmLibraryCatalog window(&catalog);
        tp.ui.expectFile(QStringLiteral("Select The Catalog Output File"), tp.path("data.txt"));
        if (told)
            tp.ui.expectMessage(std::nullopt);
        // Options item 35 is Load Saved File, triggered from the menu as a user would.
        window.menuItem(QStringLiteral("menuOptionsItem"), 35)->trigger();
        VERIFY_DIALOGS(tp);
        QStringList paths;
        for (const QString& name : images)
            paths.append(tp.path(name));
        QCOMPARE(catalog.flelist(), paths);
        QCOMPARE(listEntries(window.flelist()), paths);
        QCOMPARE(::titles(catalog), titles);
        QCOMPARE(catalog.Frame1.caption,
                 QStringLiteral("Current File List ( %1)").arg(paths.size()));
        // An accepted file becomes the output file; a refused one leaves old.txt in the box.
        QCOMPARE(catalog.o_output_file.text, tp.path(told ? "old.txt" : "data.txt"));
        // The next save goes where the box says; a file that was refused is never replaced unasked.
        tp.ui.expectMessage("The image data has been save in " + catalog.o_output_file.text);
        catalog.b_save_data_Click();
        VERIFY_DIALOGS(tp);
        // A refused data.txt must still hold exactly what was written to it.
        if (told)
            QCOMPARE(tp.read("data.txt"), bytes);
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("o_image_title"));
        // After the load the first entry is shown: its title is in the box and its path in the
        // window title; in the refused case that is 1.jpg with no title.
        QCOMPARE(box->text(), titles.first());
        QCOMPARE(window.windowTitle(), QStringLiteral("Image Catalog - ") + paths.first());
    }

    void createCatalogRefusesABadPageSizeFirst_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rowsText");
        QTest::addColumn<bool>("targetGone");
        QTest::addColumn<int>("confirm");  // the answer to the confirmation; 0: not asked
        QTest::addColumn<QString>("told"); // the start of the message after it; empty: none
        QTest::addColumn<QStringList>("written");
        const QString refused = "The number of images per row and the number of images per column";
        // Zero, an empty box, a fraction and trailing letters are each refused before any
        // confirmation is asked.
        QTest::addRow("zero per row") << "0"
                                      << "2" << false << 0 << refused << QStringList{};
        QTest::addRow("an empty box") << "2"
                                      << "" << false << 0 << refused << QStringList{};
        QTest::addRow("a fraction") << "2.5"
                                    << "2" << false << 0 << refused << QStringList{};
        QTest::addRow("trailing letters") << "2"
                                          << "2x" << false << 0 << refused << QStringList{};
        QTest::addRow("the confirmation answered No")
            << "2"
            << "2" << false << platform::MsgBox::No << "" << QStringList{};
        QTest::addRow("a missing target folder is told")
            << "2"
            << "2" << true << platform::MsgBox::Yes
            << "The catalog was not written because the target directory" << QStringList{};
        // Three entries at two by one per page need two pages, 3 / 2 rounded up, plus the home
        // page.
        QTest::addRow("three entries, two by one: two pages and the home page")
            << "2"
            << "1" << false << platform::MsgBox::Yes << ""
            << QStringList{"mkn_catalog.htm", "mkncat1.htm", "mkncat2.htm"};
    }
    void createCatalogRefusesABadPageSizeFirst()
    {
        QFETCH(QString, columns);
        QFETCH(QString, rowsText);
        QFETCH(bool, targetGone);
        QFETCH(int, confirm);
        QFETCH(QString, told);
        QFETCH(QStringList, written);
        TestProgram tp;
        // The web folder is the target directory for everything this case writes.
        QDir(tp.folder()).mkpath(QStringLiteral("web"));
        settings().target_dir = tp.path("web");
        LibraryCatalog catalog;
        catalog.Form_Load(pictures(tp, {"1.jpg", "2.jpg", "3.jpg"}));
        QVERIFY(catalog.waitForPicture());
        // The folder is removed after the catalog is loaded, so only the creation step meets the
        // missing folder.
        if (targetGone)
            QDir(tp.path("web")).removeRecursively();
        FrmLibraryCatalog window(&catalog);
        window.findChild<QLineEdit*>(QStringLiteral("o_horizontal_images"))->setText(columns);
        window.findChild<QLineEdit*>(QStringLiteral("o_vertical_images"))->setText(rowsText);
        // Only rows that pass the page size check are asked to confirm, which proves the size is
        // checked first.
        if (confirm != 0)
            tp.ui.expectMessage(
                QStringLiteral(
                    "The new JPG thumbnail file(s) will be created in the %1 directory.  "
                    "Is this what you want?")
                    .arg(tp.path("web")),
                confirm);
        if (!told.isEmpty())
            tp.ui.expectMessage(std::nullopt);
        // The window answers between pages, showing the button and the lists
        // off; a second click meanwhile starts no second run.
        QPushButton* const create = window.findChild<QPushButton*>(QStringLiteral("b_create_web_page_catalog"));
        bool clicking = false;
        int nestedYields = 0;
        int lockedYields = 0;
        // At each yield it counts one where the catalog reports its controls off and the button,
        // the list and Dir1 are disabled, then clicks the button again; the clicking flag catches
        // any yield raised inside that nested click, which would mean a second run had started.
        platform::setDoEventsHook([&] {
            if (clicking) {
                ++nestedYields;
                return;
            }
            const bool shownOff = !create->isEnabled() && !window.flelist()->isEnabled() &&
                                  !window.findChild<QWidget*>(QStringLiteral("Dir1"))->isEnabled();
            lockedYields += catalog.controlsEnabled() || !shownOff ? 0 : 1;
            clicking = true;
            create->click();
            clicking = false;
        });
        create->click();
        // The hook is cleared before the checks so a failed one cannot leave it installed.
        platform::setDoEventsHook({});
        VERIFY_DIALOGS(tp);
        // No yield came from within a nested click, so the extra clicks started no run.
        QCOMPARE(nestedYields, 0);
        // Locked yields happen only in the row that writes pages; refused, declined and
        // missing-folder runs write nothing and yield no locked state.
        QCOMPARE(lockedYields > 0, !written.isEmpty());
        QVERIFY(catalog.controlsEnabled());
        // Every row ends with the controls enabled again, on the catalog and on the window.
        QVERIFY(create->isEnabled() && window.flelist()->isEnabled());
        if (!told.isEmpty())
            QVERIFY2(tp.ui.asked().last().text.startsWith(told),
                     qPrintable(tp.ui.asked().last().text));
        QCOMPARE(QDir(tp.path("web")).entryList(QDir::Files), written);
        // The shell is asked to open something once when pages are written and never otherwise.
        QCOMPARE(tp.shell.opened.size(), written.isEmpty() ? 0 : 1);
    }

    void saveImageDataTakesTheChosenFormatAndFilter_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QByteArray>("expected"); // "P/" stands for the program folder
        // Format 0 with filter 0 writes every entry, an untitled one with an empty title.
        QTest::addRow("image and title, all entries")
            << 0 << 0
            << QByteArray("FORMAT:1.  image,title\r\nFIELDS:image file, "
                          "title\r\n\"P/a.jpg\",\"Harbour\"\r\n"
                          "\"P/b.jpg\",\"\"\r\n");
        QTest::addRow("image and title, only those with titles")
            << 0 << 1
            << QByteArray("FORMAT:1.  image,title\r\nFIELDS:image file, "
                          "title\r\n\"P/a.jpg\",\"Harbour\"\r\n");
        // Format 1 with filter 2 writes only entries that have a thumbnail, here b.jpg alone.
        QTest::addRow("image, thumbnail and title, only those with thumbnails")
            << 1 << 2
            << QByteArray(
                   "FORMAT:2.  image,thumbnail,title\r\nFIELDS:image file, thumbnail, title\r\n"
                   "\"P/b.jpg\",\"tn_b.jpg\",\"\"\r\n");
    }
    void saveImageDataTakesTheChosenFormatAndFilter()
    {
        QFETCH(int, format);
        QFETCH(int, filter);
        QFETCH(QByteArray, expected);
        TestProgram tp;
        LibraryCatalog catalog;
        // The list is sorted, so entry 0 is a.jpg and entry 1 is b.jpg, as the expected files
        // show.
        catalog.Form_Load(pictures(tp, {"b.jpg", "a.jpg"}));
        QVERIFY(catalog.waitForPicture());
        catalog.contents().entry(0).title = QStringLiteral("Harbour");
        catalog.contents().entry(1).thumbnail = QStringLiteral("tn_b.jpg");
        catalog.o_output_file.text = tp.path("data.txt");
        catalog.o_output_format.index = format;
        catalog.o_output_format_Click();
        // The first filter is always shown; the second only for format 0 and the third only for
        // format 1.
        QCOMPARE(catalog.filterVisible, (std::array<bool, 3>{true, format == 0, format == 1}));
        catalog.o_save_by_image_filter.index = filter;
        // The save confirmation is accepted with any text; only the written file is checked.
        tp.ui.expectMessage(std::nullopt);
        catalog.b_save_data_Click();
        VERIFY_DIALOGS(tp);
        // replace turns P/ in the expected bytes into the program folder in place before
        // comparing.
        QCOMPARE(tp.read("data.txt"), expected.replace("P/", tp.folder().toUtf8() + "/"));
    }

    void theHtmlBackgroundComesFromTheCatalog_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("how");          // "Label2" or the pop-up menu's "item 3"
        QTest::addColumn<bool>("currentSelected"); // the last entry is current
        QTest::addColumn<QString>("asked");        // the file chosen; "-": not asked; "": cancelled
        QTest::addColumn<QString>("after");        // "P/" stands for the program folder
        const QStringList two{"a.jpg", "b.jpg"};
        // Label2 takes the current entry even when it is not selected.
        QTest::addRow("the label takes the current entry, selected or not")
            << two << "old.gif"
            << "Label2" << false << "-"
            << "P/b.jpg";
        QTest::addRow("the label with an empty catalog changes nothing")
            << QStringList{} << "old.gif"
            << "Label2" << false << "-"
            << "old.gif";
        // The pop-up takes the current entry without a dialog when it is selected.
        QTest::addRow("the pop-up takes the selected current entry without asking")
            << two << ""
            << "item 3" << true << "-"
            << "P/b.jpg";
        QTest::addRow("the pop-up asks for a file when the current entry is not selected")
            << two << "old.gif"
            << "item 3" << false << "back.gif"
            << "P/back.gif";
        // A PNG is refused with a message and the old background stays.
        QTest::addRow("a file that is neither GIF nor JPG keeps the background")
            << two << "old.gif"
            << "item 3" << false << "back.png"
            << "old.gif";
        QTest::addRow("a cancelled file dialog keeps no background") << two << ""
                                                                     << "item 3" << false << ""
                                                                     << "";
    }
    void theHtmlBackgroundComesFromTheCatalog()
    {
        QFETCH(QStringList, listed);
        QFETCH(QString, before);
        QFETCH(QString, how);
        QFETCH(bool, currentSelected);
        QFETCH(QString, asked);
        QFETCH(QString, after);
        TestProgram tp;
        // The background is set before the window is built, so the menu caption must already show
        // it.
        settings().html_background = before;
        LibraryCatalog catalog;
        catalog.Form_Load(pictures(tp, listed));
        QVERIFY(catalog.waitForPicture());
        FrmLibraryCatalog window(&catalog);
        // Item 3 of the mouse menu is the Set HTML Background action, and it must be in the pop-up
        // menu's actions.
        QAction* item = window.menuItem(QStringLiteral("menuMouseItem"), 3);
        QVERIFY(window.menuMouse()->actions().contains(item));
        // The caption shows the background in parentheses, or the bare text when it is empty.
        const auto captionFor = [](const QString& background) {
            return background.isEmpty()
                       ? QStringLiteral("Set HTML Background")
                       : QStringLiteral("Set HTML Background (%1)").arg(background);
        };
        QCOMPARE(item->text(), captionFor(before));
        // The last entry is made current; with Clear it is current but not selected, which decides
        // whether the pop-up asks for a file.
        if (!listed.isEmpty())
            window.flelist()->setCurrentRow(int(listed.size()) - 1,
                                            currentSelected ? QItemSelectionModel::ClearAndSelect
                                                            : QItemSelectionModel::Clear);
        // "-" means no file dialog is expected; an empty name answers it as cancelled.
        if (asked != QLatin1String("-"))
            tp.ui.expectFile(QStringLiteral("Select HTML Background"),
                             asked.isEmpty() ? std::nullopt : std::optional(tp.path(asked)));
        if (asked.endsWith(QLatin1String(".png")))
            tp.ui.expectMessage(
                QStringLiteral("GIF and JPG are the only valid file formats for HTML background."));
        if (how == QLatin1String("Label2"))
            QTest::mouseClick(window.findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
        else
            item->trigger();
        VERIFY_DIALOGS(tp);
        // P/ in the expected value becomes the program folder.
        after.replace(QStringLiteral("P/"), tp.folder() + u'/');
        QCOMPARE(settings().html_background.text(), after);
        QCOMPARE(item->text(), captionFor(after));
        // Setting the background never adds or removes catalog entries.
        QCOMPARE(catalog.contents().size(), listed.size());
    }

    void aListConversionEndsWithTheCurrentEntryAloneSelected_data()
    {
        QTest::addColumn<int>("index"); // Options item
        QTest::addColumn<int>("answer");
        QTest::addRow("to thumbnails") << 30 << int(platform::MsgBox::Yes);
        QTest::addRow("to JPGs") << 25 << int(platform::MsgBox::Yes);
        QTest::addRow("answered No: nothing changes") << 30 << int(platform::MsgBox::No);
    }
    void aListConversionEndsWithTheCurrentEntryAloneSelected()
    {
        QFETCH(int, index);
        QFETCH(int, answer);
        TestProgram tp;
        LibraryCatalog catalog;
        const QStringList paths = conversionFixture(tp, catalog);
        FrmLibraryCatalog window(&catalog);
        // Entries 0 and 3 are selected with 3, small.jpg, current and shown.
        window.flelist()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        window.flelist()->setCurrentRow(3, QItemSelectionModel::Select);
        const QString shown = QStringLiteral("Image Catalog - ") + paths[3];
        QCOMPARE(window.windowTitle(), shown);
        // The confirmation is answered as the row says, whatever its wording.
        tp.ui.expectMessage(std::nullopt, answer);
        const bool runs = answer == platform::MsgBox::Yes;
        // Only a run that goes ahead reports broken.jpg.
        if (runs)
            tp.ui.expectMessage(std::nullopt); // the damaged picture
        window.menuItem(QStringLiteral("menuOptionsItem"), index)->trigger();
        VERIFY_DIALOGS(tp);
        QVERIFY(catalog.waitForPicture());
        QCOMPARE(window.windowTitle(), shown);
        // After a run entry 3 is alone selected; answered No, entries 0 and 3 stay selected.
        const QList<bool> selected{!runs, false, false, true};
        QCOMPARE(catalog.selected, selected);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(window.flelist()->item(i)->isSelected(), selected.at(i));
        QCOMPARE(window.flelist()->currentRow(), 3);
        // The current entry is still the one shown, small.jpg at its full width of 80.
        QCOMPARE(catalog.viewimage.fileName(), paths[3]);
        QVERIFY(catalog.viewimage.visible());
        QCOMPARE(catalog.o_width.caption, QStringLiteral("Width =  80"));
    }
};

// QTEST_MAIN makes the application object the widgets need and runs every test slot in the class.
QTEST_MAIN(TestLibraryCatalog)
#include "tst_librarycatalog.moc"
