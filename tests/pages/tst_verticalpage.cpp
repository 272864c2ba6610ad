/*
 * Tests the writing of the vertically aligned HTML page and the steps around it. A Run fixture
 * sets the settings every test starts from, and each test changes single settings through
 * settings(). A test then adds pictures with run.picture and may attach a text and title to a
 * picture in the settings file. It starts the run with create_html_page or go_create_html and
 * compares run.page() with a stored expected page through COMPARE_PAGE. Other tests check the name
 * the page is saved under, the save dialog and its cancelling, an empty list, starting the editor
 * and copying a background picture beside the page.
 */
#include "pages/createhtml.h"
#include "pagekit/generatedfiles.h"
#include "pagekit/pageprompt.h"
#include "pagekit/pagerun.h"

#include "settings/program.h"

#include "platform/profilefile.h"

#include "decodecount.h"
#include "expectedpage.h"
#include "pagerunfixture.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace mosaicon;

class TestVerticalPage : public QObject
{
    Q_OBJECT

    struct Run : PageRunFixture
    {
        Run()
        {
            // imagesWithTextsAndRules replaces this key with advhtml and passes the page kind to
            // create_html_page itself.
            toolbarKey = QStringLiteral("full_image");
            Settings& s = settings();
            // With internet_ready true and rename_html set, the page name is asked in an input
            // prompt and the page goes to web/. outsideTheInternetRunTheSaveDialogNamesThePage
            // sets it false to get the save dialog instead.
            s.internet_ready = true;
            // With thumb_size 100, dog.jpg of 300x150 gets a thumbnail of 100x50 without borders
            // and 104x52 with them, as withoutOptionsTheThumbnailLinksTheImage checks.
            s.thumb_size = QStringLiteral("100");
            s.thumb_quality = QStringLiteral("75");
            s.use_thumbnail = true;
            s.full_img_with_options = true;
            s.full_img_use_text = true;
            s.full_img_location = QStringLiteral("left");
            // Layout #1 is the default; tableLayouts replaces it with #3 or #4, and
            // preformattedTextKeepsItsLines with #2.
            s.full_img_layout = QStringLiteral("#1");
            s.table_cell_padding = QStringLiteral("10");
        }
        // The text is stored for the copy in the output folder, as the driver
        // passes the source's records on to it.
        void text(const QString& picture, const QString& title, const QByteArray& lines)
        {
            // The text file takes the picture's base name, so dog.jpg gives dog.txt; write is
            // given only the file-name part of that path.
            const QString textFile = tp.path(QFileInfo(picture).baseName() + QStringLiteral(".txt"));
            tp.write(QFileInfo(textFile).fileName(), lines);
            // Both entries are keyed by the picture's path exactly as passed in: one names the
            // text file, the other holds the title, which may be empty.
            platform::ProfileFile& ini = settingsFile();
            ini.put(QStringLiteral("Associated Text"), picture, textFile);
            ini.put(QStringLiteral("Associated Text Title"), picture, title);
        }
        // Sets o_use_hr through the preparePrompt hook. Only tests that call this differ from
        // vertical-without-rules, where each block is followed by a paragraph instead.
        void rules()
        {
            preparePrompt = [](PagePrompt& p) { p.o_use_hr.value = true; };
        }
        // Reads the page under its default name; tests that rename the page read their own file
        // instead.
        QByteArray page() const { return tp.read("web/mosaik.htm"); }
    };

private slots:
    // The kind asked for is written, whatever button was pressed last.
    void imagesWithTextsAndRules()
    {
        const DecodeCount decodes;
        Run run;
        // The key differs from the fixture's, while the page kind is passed explicitly below.
        run.toolbarKey = QStringLiteral("advhtml");
        run.rules();
        // dog.jpg (300x150) and cat.jpg (200x400) are larger than the thumbnail size of 100,
        // small.jpg (40x20) is not, and only dog.jpg gets a text.
        const QString dog = run.picture(QStringLiteral("dog.jpg"), 300, 150);
        run.picture(QStringLiteral("cat.jpg"), 200, 400);
        run.picture(QStringLiteral("small.jpg"), 40, 20);
        run.text(dog, QStringLiteral("Rex"), "In the <b>snow</b>.\r\nAgain.\r\n");
        create_html_page(run.started(), PageKind::VerticallyAligned);
        VERIFY_DIALOGS(run.tp);
        COMPARE_PAGE(run.page(), "pages/vertical-texts-and-rules.htm");
        // The generated-files list holds exactly this one page, by its full path.
        QCOMPARE(run.started().generated().o_flist.entries,
                 QStringList{run.tp.path("web/mosaik.htm")});
        QVERIFY(run.window.calls.contains(
            QStringLiteral("status The HTML document %1 has been created.").arg(run.tp.path("web/mosaik.htm"))));
        // The page takes the sizes the run read: no picture is decoded twice.
        QCOMPARE(decodes.decodedTwice(), QStringList());
    }

    void withoutRulesEveryBlockIsFollowedByAParagraph()
    {
        Run run;
        // Moves the picture from the fixture's left to center and turns thumbnails off; rules stay
        // off because rules() is not called.
        settings().full_img_location = QStringLiteral("center");
        settings().use_thumbnail = false;
        run.picture(QStringLiteral("a.jpg"), 40, 20);
        run.picture(QStringLiteral("b.jpg"), 30, 60);
        go_create_html(run.started());
        COMPARE_PAGE(run.page(), "pages/vertical-without-rules.htm");
    }

    void tableLayouts_data()
    {
        // Each row sets the layout and whether texts are used; right placement, borders and rules
        // are the same in every row.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("useText");
        QTest::addColumn<QString>("expected");
        QTest::addRow("#3 without texts: lines stand in the table without rows")
            << "#3" << false << "pages/vertical-table-3-without-texts.htm";
        QTest::addRow("#3 text left of the image, empty cell without text")
            << "#3" << true << "pages/vertical-table-3.htm";
        QTest::addRow("#4 text right of the image") << "#4" << true << "pages/vertical-table-4.htm";
    }
    void tableLayouts()
    {
        QFETCH(QString, layout);
        QFETCH(bool, useText);
        QFETCH(QString, expected);
        Run run;
        run.rules();
        settings().full_img_layout = layout;
        settings().full_img_use_text = useText;
        settings().full_img_location = QStringLiteral("right");
        settings().image_borders = true;
        run.picture(QStringLiteral("a.jpg"), 40, 20);
        run.picture(QStringLiteral("b.jpg"), 10, 10);
        // Only a.jpg gets a text, so b.jpg is the picture without text behind the #3 row's empty
        // cell.
        run.text(run.tp.path("web/a.jpg"), QStringLiteral("Title A"), "line one\r\n");
        go_create_html(run.started());
        COMPARE_PAGE(run.page(), expected);
    }

    void preformattedTextKeepsItsLines()
    {
        Run run;
        // Uses layout #2 with preformatted_text on; the text is stored with its CRLF line ends
        // exactly as given.
        settings().preformatted_text = true;
        settings().full_img_layout = QStringLiteral("#2");
        const QString a = run.picture(QStringLiteral("a.jpg"), 40, 20);
        run.text(a, QString(), "one\r\ntwo\r\n");
        go_create_html(run.started());
        COMPARE_PAGE(run.page(), "pages/vertical-preformatted.htm");
    }

    void withoutOptionsTheThumbnailLinksTheImage_data()
    {
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<QSize>("thumbnail");
        QTest::addColumn<QString>("expected");
        // 104x52 is four pixels wider and two taller than the 100x50 that thumb_size gives a
        // 300x150 picture; the borderless row gets exactly 100x50.
        QTest::addRow("with borders: the page scales the thumbnail to the size")
            << false << QSize(104, 52) << "pages/vertical-without-options.htm";
        QTest::addRow("without borders: the thumbnail is the size asked, and the page states its size")
            << true << QSize(100, 50) << "pages/vertical-without-options-borderless.htm";
    }
    void withoutOptionsTheThumbnailLinksTheImage()
    {
        QFETCH(bool, borderless);
        QFETCH(QSize, thumbnail);
        QFETCH(QString, expected);
        Run run;
        settings().full_img_with_options = false;
        // full_img_with_options is off in both rows, so only thumb_style differs between them.
        settings().thumb_style = borderless ? ThumbStyle::WithoutBorders : ThumbStyle::WithBorders;
        run.picture(QStringLiteral("dog.jpg"), 300, 150);
        go_create_html(run.started());
        // Reads the thumbnail file back to check its real pixel size, apart from whatever the page
        // states.
        QCOMPARE(QImage(run.tp.path("web/dog_tn.jpg")).size(), thumbnail);
        COMPARE_PAGE(run.page(), expected);
    }

    void aListWithoutImagesLeavesNoPage()
    {
        Run run;
        // Even with gif_jpeg_only off, a list holding only a.png writes no page, and the last
        // status reports no matching entries.
        settings().gif_jpeg_only = false;
        run.picture(QStringLiteral("a.png"), 40, 20);
        go_create_html(run.started());
        QVERIFY(!QFileInfo::exists(run.tp.path("web/mosaik.htm")));
        QCOMPARE(run.window.calls.last(), QStringLiteral("status There are no entries matching your selection."));
    }

    void typedNameIsWrittenInTheInternetDirectory_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("page");
        QTest::addRow("a bare word gets .htm") << "report" << "report.htm";
        QTest::addRow("a folder is dropped") << "/elsewhere/index.htm" << "index.htm";
        QTest::addRow("nothing typed") << "" << "mosaik.htm";
    }
    void typedNameIsWrittenInTheInternetDirectory()
    {
        QFETCH(QString, typed);
        QFETCH(QString, page);
        Run run;
        settings().rename_html = true;
        run.picture(QStringLiteral("a.jpg"), 40, 20);
        run.tp.ui.expectInput(QStringLiteral("What is the name of the HTML file?"), typed);
        go_create_html(run.started());
        VERIFY_DIALOGS(run.tp);
        QVERIFY(run.tp.read(QStringLiteral("web/") + page).startsWith("<html>"));
        // web/ ends up with a single .htm file, so nothing is also written under the default name.
        QCOMPARE(QDir(run.tp.path("web")).entryList({"*.htm"}), QStringList{page});
    }

    void outsideTheInternetRunTheSaveDialogNamesThePage()
    {
        Run run;
        settings().internet_ready = false;
        settings().rename_html = true;
        settings().relative_address = false;
        run.picture(QStringLiteral("a.jpg"), 40, 20);
        QDir().mkpath(run.tp.path("other"));
        // The dialog answer lies in other/, yet the page is written to web/ under the chosen name.
        // Only the folder is remembered in last_html_directory, with a trailing slash.
        run.tp.ui.expectFile(QStringLiteral("Select Mosaicon Output File"), run.tp.path("other/show.htm"));
        go_create_html(run.started());
        VERIFY_DIALOGS(run.tp);
        QVERIFY(QFileInfo::exists(run.tp.path("web/show.htm")));
        QVERIFY(!QFileInfo::exists(run.tp.path("other/show.htm")));
        QCOMPARE(settings().last_html_directory.text(), run.tp.path("other") + u'/');
        // relative_address stays off after the dialog.
        QVERIFY(!settings().relative_address);
    }

    void cancellingTheSaveDialogWritesNothing()
    {
        Run run;
        settings().internet_ready = false;
        settings().rename_html = true;
        run.picture(QStringLiteral("a.jpg"), 40, 20);
        // std::nullopt answers the dialog as cancelled; after that no .htm exists in web/.
        run.tp.ui.expectFile(QStringLiteral("Select Mosaicon Output File"), std::nullopt);
        go_create_html(run.started());
        VERIFY_DIALOGS(run.tp);
        QCOMPARE(QDir(run.tp.path("web")).entryList({"*.htm"}), QStringList());
    }

    void theEditorOpensALonePageItself()
    {
        Run run;
        settings().auto_start_editor = true;
        settings().editor_command = QStringLiteral("/bin/sh");
        run.picture(QStringLiteral("a.jpg"), 40, 20);
        go_create_html(run.started());
        VERIFY_DIALOGS(run.tp);
        // With a single page, the editor command starts once, with the page's path as its only
        // argument.
        QCOMPARE(run.tp.shell.started.size(), 1);
        QCOMPARE(run.tp.shell.started.at(0).arguments, QStringList{run.tp.path("web/mosaik.htm")});
    }

    void severalGeneratedFilesAreOfferedInTheirList()
    {
        // Builds the run without Run and gives it a list of two files, only one of which exists on
        // disk.
        TestProgram tp;
        settings().auto_start_editor = true;
        settings().editor_command = QStringLiteral("/bin/sh");
        tp.write("a.htm", "<html>");
        const auto run = start_page_run({}, QStringLiteral("full_image"));
        run->generated().o_flist.entries = QStringList{tp.path("a.htm"), tp.path("b.htm")};
        // With two files, finish shows the frm_htmledit modal, which is answered at once, and
        // starts no process, even with DirectWhenAlone.
        tp.ui.expectModal(QStringLiteral("frm_htmledit"), [](QObject*) {});
        run->finish(tp.path("a.htm"), true, EditorStart::DirectWhenAlone);
        VERIFY_DIALOGS(tp);
        QVERIFY(tp.shell.started.isEmpty());
    }

    void backgroundPictureIsCopiedBesideThePage()
    {
        Run run;
        settings().use_background_image = true;
        run.tp.write("paper.gif", "GIF89a");
        settings().html_background = run.tp.path("paper.gif");
        run.picture(QStringLiteral("a.jpg"), 40, 20);
        go_create_html(run.started());
        // The body tag names the background by its bare file name, and the picture's bytes are
        // found copied into web/.
        QVERIFY(run.page().startsWith("<html>\r\n<body background=\"paper.gif\" text=#000000 link=#0000FF "
                                      "vlink=#FF0000 alink=#000000 >\r\n"));
        QCOMPARE(run.tp.read("web/paper.gif"), QByteArray("GIF89a"));
    }
};

QTEST_MAIN(TestVerticalPage)
#include "tst_verticalpage.moc"
