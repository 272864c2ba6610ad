/*
 * Runs go_create_slideshow end to end on a SlideRunFixture built with true, then checks what it
 * leaves in the web folder: the index page mkindex.htm, the start page html00.htm, the frameset
 * page mkslide.htm, each slide, the end page, icons and reduced copies. Each slot sets up pictures
 * and settings on a new Run, may queue prompt handlers or expected dialogs, runs once, and calls
 * VERIFY_DIALOGS before reading anything. Whole pages are compared with COMPARE_PAGE against
 * stored expected files, and fragments with contains, startsWith or endsWith. Status lines come
 * from run.window.calls, opened addresses from tp.shell.opened, and stored titles from
 * associated_title.
 */
#include "slides/slideshow.h"

#include "pagekit/pageprompt.h"

#include "settings/associatedtext.h"
#include "settings/program.h"

#include "platform/profilefile.h"

#include "decodecount.h"
#include "expectedpage.h"
#include "slidefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QUrl>

using namespace mosaicon;

// Every slot builds its own Run; settings() and program() are set per test before the run starts.
class TestSlideFrames : public QObject
{
    Q_OBJECT

    struct Run : SlideRunFixture
    {
        // Each test in this class uses this constructor; the no-frames tests build the same
        // fixture with false.
        Run() : SlideRunFixture(true) {}
    };

private slots:
    void threeSlidesWithDefaults()
    {
        // Built before the run so it counts every image decode the run makes; decodedTwice lists
        // any path decoded more than once.
        const DecodeCount decodes;
        Run run;
        run.threePictures();
        // The test later reads generated() through run.started(), so the object passed here is the
        // one whose file list is checked.
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        COMPARE_PAGE(run.tp.read("web/mkindex.htm"), "slides/frames/defaults/mkindex.htm");
        COMPARE_PAGE(run.tp.read("web/html00.htm"), "slides/frames/defaults/html00.htm");
        COMPARE_PAGE(run.tp.read("web/slide_1.htm"), "slides/frames/defaults/slide_1.htm");
        COMPARE_PAGE(run.tp.read("web/slide_2.htm"), "slides/frames/defaults/slide_2.htm");
        COMPARE_PAGE(run.tp.read("web/slide_3.htm"), "slides/frames/defaults/slide_3.htm");
        COMPARE_PAGE(run.tp.read("web/the-end.htm"), "slides/frames/defaults/the-end.htm");
        COMPARE_PAGE(run.tp.read("web/mkslide.htm"), "slides/frames/defaults/mkslide.htm");
        // Only b gets a reduced copy in this set, and its height is 200, the value the run leaves
        // in slide_image_height below.
        QCOMPARE(QImage(run.tp.path("web/b_tn.jpg")).size(), QSize(67, 200));
        // The exact set of files: there is no _tn copy for a or c, and no icons are copied while
        // the options are off.
        QCOMPARE(run.webFiles(), (QStringList{"a.jpg", "b.jpg", "b_tn.jpg", "c.jpg", "html00.htm",
                                              "mkindex.htm", "mkslide.htm", "slide_1.htm",
                                              "slide_2.htm", "slide_3.htm", "the-end.htm"}));
        // The generated list holds the index, start page and slides in that order, but neither the
        // end page nor the frameset page.
        QCOMPARE(run.started().generated().o_flist.entries,
                 (QStringList{run.tp.path("web/mkindex.htm"), run.tp.path("web/html00.htm"),
                              run.tp.path("web/slide_1.htm"), run.tp.path("web/slide_2.htm"),
                              run.tp.path("web/slide_3.htm")}));
        // The last status names the index page by its full path.
        QCOMPARE(run.window.calls.last(),
                 QStringLiteral("status The HTML document %1 has been created.")
                     .arg(run.tp.path("web/mkindex.htm")));
        QCOMPARE(settings().slide_image_height.text(), QStringLiteral("200"));
        // A file name as title is never stored.
        QVERIFY(associated_title(run.tp.path("web/a.jpg")).isEmpty());
        // Unshown prompts preview nothing: each picture is decoded once, for its reduced copy.
        QCOMPARE(decodes.decodedTwice(), QStringList());
        // One decode for a.jpg agrees with decodedTwice being empty.
        QCOMPARE(decodes.of(run.tp.path("web/a.jpg")), 1);
    }

    // A file of the user's at a reduced copy's name stays, and says so; the
    // slide shows the image itself.
    void aUsersFileAtTheReducedCopysNameStays()
    {
        Run run;
        run.threePictures();
        // A file that this program did not make is placed at b's reduced-copy name before the run.
        run.tp.write("web/b_tn.jpg", "mine");
        // The run has to show exactly this message, naming that file.
        run.tp.ui.expectMessage(QStringLiteral("%1 is already there and is not a thumbnail this program made, "
                                               "so it was left as it is.")
                                    .arg(run.tp.path("web/b_tn.jpg")));
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        QCOMPARE(run.tp.read("web/b_tn.jpg"), QByteArray("mine"));
        // Because no reduced copy was made, slide 2 both links to and shows the full image b.jpg.
        QVERIFY(run.tp.read("web/slide_2.htm").contains("<a href=\"b.jpg\"><img src=\"b.jpg\" border=0 ></a>"));
    }

    void threeSlidesWithEverything()
    {
        Run run;
        run.threePictures();
        // everyOption is given false here, while the no-frames tests pass true.
        run.everyOption(false);
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);

        COMPARE_PAGE(run.tp.read("web/slide_1.htm"), "slides/frames/everything/slide_1.htm");
        COMPARE_PAGE(run.tp.read("web/slide_2.htm"), "slides/frames/everything/slide_2.htm");
        // The loop goes back to the first slide; the end page is written all the same.
        COMPARE_PAGE(run.tp.read("web/slide_3.htm"), "slides/frames/everything/slide_3.htm");
        COMPARE_PAGE(run.tp.read("web/the-end.htm"), "slides/frames/everything/the-end.htm");
        COMPARE_PAGE(run.tp.read("web/html00.htm"), "slides/frames/everything/html00.htm");
        // The index is checked by its head and a run of entries rather than by a whole file.
        const QByteArray index = run.tp.read("web/mkindex.htm");
        QVERIFY(index.startsWith(lines(
            {"<html>", "<head>", "<title>Slide Show Index</title>", "</head>", pictureBody})));
        // Each entry gives a number and a title, then a link to its slide and one to its image;
        // entry 2 follows entry 1 directly.
        QVERIFY(index.contains(
            lines({"<strong>1. Ay</strong><br>", "<a href=\"slide_1.htm\"> View The Slide </a><br>",
                   "<a href=\"a.jpg\"> View The Image </a><br>", "<strong>2. Bee</strong><br>"})));
        // Each navigation icon must reach web with the content checked here; only bg.gif carries
        // the extra " bg".
        for (const char* file :
             {"first.gif", "next.gif", "index.gif", "previous.gif", "last.gif", "bg.gif"})
            QCOMPARE(run.tp.read(QStringLiteral("web/") + QLatin1String(file)),
                     QByteArray("GIF89a") + (file == QByteArray("bg.gif") ? " bg" : ""));
        QCOMPARE(run.tp.read("web/top.gif"), QByteArray("GIF89a top"));
        QCOMPARE(run.tp.read("web/bottom.gif"), QByteArray("GIF89a bottom"));
    }

    void oddFileNamesReachTheBrowserWhole()
    {
        Run run;
        run.oddFileNames();
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        // broken lists the addresses in the web pages that do not reach a file; count keeps the
        // test from passing on too few addresses to mean anything.
        const auto addresses = run.webAddresses();
        QVERIFY2(addresses.broken.isEmpty(), qPrintable(addresses.broken.join(u'\n')));
        QVERIFY(addresses.count > 20);
        const QByteArray slide = run.tp.read("web/slide_1.htm");
        // In addresses, space, #, &, ', < and > are percent-encoded, and the reduced copy takes
        // _tn before .jpg.
        QVERIFY(slide.contains(
            "<a href=\"a%20b%231%26%27%3Cx%3E.jpg\"><img src=\"a%20b%231%26%27%3Cx%3E_tn.jpg\""));
        // The title proposed from the name is text.
        QVERIFY(slide.contains("<title>a b#1&amp;'&lt;x&gt;.jpg</title>"));
        // The index entry escapes the name the same way the title does.
        QVERIFY(run.tp.read("web/mkindex.htm").contains("<strong>1. a b#1&amp;'&lt;x&gt;.jpg</strong><br>"));
    }

    void indexPageEndsWithTheFooterFile()
    {
        Run run;
        run.picture(QStringLiteral("a.jpg"), 10, 10);
        // With header_and_footer on, the footer file from the run's folder is used.
        settings().header_and_footer = true;
        run.tp.write("htmlfoot.htm", "<p>Mine</p>\r\n</body>\r\n</html>\r\n");
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        // The footer text follows the last entry and the closing font tag verbatim, with nothing
        // else after it.
        QVERIFY(run.tp.read("web/mkindex.htm")
                    .endsWith("<a href=\"a.jpg\"> View The Image "
                              "</a><br>\r\n</font>\r\n<p>Mine</p>\r\n</body>\r\n"
                              "</html>\r\n"));
    }

    // The two rows differ only in slide_loop; the rest of the setup is shared in oneSlide.
    void oneSlide_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QString>("page");
        QTest::addRow("without loop the slide leads to the end page")
            << false << "slides/frames/one-slide/slide_1-no-loop.htm";
        QTest::addRow("with loop the slide leads to itself") << true << "slides/frames/one-slide/slide_1-loop.htm";
    }
    void oneSlide()
    {
        QFETCH(bool, loop);
        QFETCH(QString, page);
        Run run;
        run.picture(QStringLiteral("a.jpg"), 10, 10);
        settings().slide_loop = loop;
        // Auto advance with a delay of 3 makes the slide lead somewhere on its own, which is what
        // the expected pages differ in.
        settings().auto_advance = true;
        settings().slide_delay = QStringLiteral("3");
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        COMPARE_PAGE(run.tp.read("web/slide_1.htm"), page);
        // The end page is written in both rows, even when the loop never reaches it.
        QVERIFY(QFileInfo::exists(run.tp.path("web/the-end.htm")));
    }

    void titlesForAllRemainingPages()
    {
        Run run;
        run.picture(QStringLiteral("b.jpg"), 10, 10);
        run.picture(QStringLiteral("a.jpg"), 10, 10);
        // b.jpg has a stored title, which use_title_for_all must still override with the typed
        // one.
        store_associated_title(run.tp.path("pics/b.jpg"), QStringLiteral("Bee"));
        // preparePrompt changes each prompt before it is answered; no prompt is shown in this
        // test.
        run.preparePrompt = [](PagePrompt& p) {
            p.use_title_for_all = true;
            p.o_title.text = QStringLiteral("Fixed");
            p.o_title_tag.text = QStringLiteral("Fixed tag");
        };
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        // The index page's title element takes o_title_tag, not o_title.
        QVERIFY(run.tp.read("web/mkindex.htm")
                    .startsWith("<html>\r\n<head>\r\n<title>Fixed tag</title>\r\n"));
        // Every slide keeps the typed title, whether its image has a title record or not.
        QVERIFY(run.tp.read("web/slide_1.htm").contains("<title>Fixed</title>\r\n"));
        QVERIFY(run.tp.read("web/slide_2.htm").contains("<title>Fixed</title>\r\n"));
        // Index entry 2 takes the fixed title as well.
        QVERIFY(run.tp.read("web/mkindex.htm").contains("<strong>2. Fixed</strong><br>\r\n"));
        // The frameset page takes the fixed title too.
        QVERIFY(run.tp.read("web/mkslide.htm").contains("<title>Fixed</title>\r\n"));
    }

    void missingImageGetsABarePage()
    {
        Run run;
        run.picture(QStringLiteral("a.jpg"), 10, 10);
        // listed adds a path with no file behind it between two real pictures.
        run.listed(run.tp.path("pics/gone.jpg"));
        run.picture(QStringLiteral("c.jpg"), 10, 10);
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        // The missing image still gets a slide of its own, with no picture.
        COMPARE_PAGE(run.tp.read("web/slide_2.htm"), "slides/frames/missing-image/slide_2.htm");
        const QByteArray index = run.tp.read("web/mkindex.htm");
        // The index leaves it out, yet numbering counts it: c is entry 3.
        QVERIFY(!index.contains("gone"));
        QVERIFY(index.contains("<strong>3. c.jpg</strong><br>"));
        // Only images that exist get an Adding status.
        QVERIFY(
            run.window.calls.contains(QStringLiteral("status Adding ") + run.tp.path("web/c.jpg")));
        QVERIFY(!run.window.calls.contains(QStringLiteral("status Adding ") +
                                           run.tp.path("web/gone.jpg")));
    }

    void noImageLeftWritesNoSlideAndDeletesNothing()
    {
        Run run;
        // The only listed image is missing.
        run.listed(run.tp.path("pics/gone.jpg"));
        // A file named like a slide sits in the run's folder, outside web.
        run.tp.write("slide_1.htm", "mine");
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        QCOMPARE(run.window.calls.last(),
                 QStringLiteral("status There are no entries matching your selection."));
        QCOMPARE(run.tp.read("slide_1.htm"), QByteArray("mine"));
        // Every page is still written in web, with no image among them.
        QCOMPARE(run.webFiles(), (QStringList{"html00.htm", "mkindex.htm", "mkslide.htm",
                                              "slide_1.htm", "the-end.htm"}));
        // The browser is not opened when no entry matched.
        QVERIFY(run.tp.shell.opened.isEmpty());
    }

    void typedNamesAndTitles()
    {
        Run run;
        run.threePictures();
        // With prompts shown, each prompted handler answers one prompt, in the order queued.
        run.showPrompts();
        run.prompted([](PagePrompt& p) {
            // The first prompt is for the index: the picture frame is hidden and the exit address
            // is disabled.
            QCOMPARE(p.f_file_name.caption, QStringLiteral("File Name For The Slide Show Index"));
            QCOMPARE(p.o_filename.text, QStringLiteral("mkindex.htm"));
            QVERIFY(!p.Frame3.visible);
            QVERIFY(!p.o_url_exit.enabled);
            // A typed folder is dropped; the index is written as web/left.htm.
            p.o_filename.text = QStringLiteral("/elsewhere/left.htm");
            p.acceptAnswers();
        });
        run.prompted([](PagePrompt& p) {
            // The second prompt is for the start page.
            QCOMPARE(p.f_file_name.caption,
                     QStringLiteral("File Name For The Slide Show Main Page"));
            QCOMPARE(p.o_title.text, QStringLiteral("Main/Initial HTML Title"));
            // An emptied name keeps html00.htm, as the frameset check below shows.
            p.o_filename.text = QString();
            p.acceptAnswers();
        });
        run.prompted([](PagePrompt& p) {
            // A slide's name cannot be edited, its title is proposed from the file name, and its
            // picture is previewed.
            QCOMPARE(p.o_filename.text, QStringLiteral("slide_1.htm"));
            QVERIFY(!p.o_filename.enabled);
            QCOMPARE(p.o_title.text, QStringLiteral("a.jpg"));
            QVERIFY(p.Frame3.visible);
            // The shown prompt previews the slide's picture.
            QVERIFY(!p.o_image.isNull());
            QCOMPARE(QSize(p.o_image.imageWidth(), p.o_image.imageHeight()), QSize(100, 50));
            // Markup typed into a title is written into the pages as typed, not escaped.
            p.o_title.text = QStringLiteral("My <i>Cat</i>");
            p.acceptAnswers();
        });
        run.prompted([](PagePrompt& p) {
            p.o_title.text = QStringLiteral("Kept for all");
            // With o_default ticked, this title is not stored for b (checked below).
            p.o_default.value = true;
            p.acceptAnswers();
        });
        // The remaining prompt is accepted as it stands.
        run.prompted([](PagePrompt& p) { p.acceptAnswers(); });
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        QVERIFY(run.tp.read("web/slide_1.htm").contains("<title>My <i>Cat</i></title>\r\n"));
        QVERIFY(run.tp.read("web/left.htm").contains("<strong>1. My <i>Cat</i></strong><br>"));
        // A typed title is stored for both the web copy and the source picture.
        QCOMPARE(associated_title(run.tp.path("web/a.jpg")), QStringLiteral("My <i>Cat</i>"));
        QCOMPARE(associated_title(run.tp.path("pics/a.jpg")), QStringLiteral("My <i>Cat</i>"));
        QVERIFY(associated_title(run.tp.path("web/b.jpg")).isEmpty());
        // The frameset points at the renamed index and at the start page.
        QVERIFY(run.tp.read("web/mkslide.htm").contains("SRC=\"left.htm\""));
        QVERIFY(run.tp.read("web/mkslide.htm").contains("SRC=\"html00.htm\""));
        // Nothing is written to the typed folder.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/elsewhere/left.htm")));
    }

    void framesetNameIsAskedUntilConfirmed()
    {
        Run run;
        run.picture(QStringLiteral("a.jpg"), 10, 10);
        // rename_slide makes the run ask for the frameset page's name.
        settings().rename_slide = true;
        const QString ask =
            QStringLiteral("Enter the name file name you want to use for the slide show.");
        // Queued in order: a bad name, an empty answer, a name refused at confirmation, then a
        // name confirmed with Yes.
        run.tp.ui.expectInput(ask, QStringLiteral("my show.x"))
            .expectMessage(QStringLiteral(
                "You have entered a bad file name.  You can only use numbers and letters "
                "for the file name.  Do not use special characters."))
            .expectInput(ask, QString())
            .expectInput(ask, QStringLiteral("Show.v2"))
            .expectMessage(QStringLiteral("Is 'show.htm' the name of the file you want to use?"),
                           platform::MsgBox::No)
            .expectInput(ask, QStringLiteral("Final"))
            .expectMessage(QStringLiteral("Is 'final.htm' the name of the file you want to use?"),
                           platform::MsgBox::Yes);
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        // Collects the default offered with each asking of the frameset question, in order.
        QStringList defaults;
        for (const auto& asked : run.tp.ui.asked())
            if (asked.text == ask)
                defaults << asked.defaultText;
        // The first default is mkslide.htm; a refused name comes back as the next default; after
        // an empty answer the default is empty; after No the default is "Show.htm", even though
        // the question showed 'show.htm'.
        QCOMPARE(defaults, (QStringList{"mkslide.htm", "my show.x", "", "Show.htm"}));
        // The file keeps the typed case, Final.htm, and still frames the index.
        QVERIFY(run.tp.read("web/Final.htm").contains("SRC=\"mkindex.htm\""));
        // Once renamed, no mkslide.htm is written.
        QVERIFY(!QFileInfo::exists(run.tp.path("web/mkslide.htm")));
    }

    void exitAtAPrompt_data()
    {
        // prompts counts the prompts reached, the last one being cancelled; the order is index,
        // start page, slide 1, slide 2.
        QTest::addColumn<int>("prompts");
        QTest::addColumn<QStringList>("files");
        // listed is the size of the generated file list after the cancel.
        QTest::addColumn<int>("listed");
        QTest::addRow("at the index prompt nothing is written")
            << 1 << QStringList{"a.jpg", "b.jpg", "c.jpg"} << 0;
        QTest::addRow("at the start prompt the index head is kept")
            << 2 << QStringList{"a.jpg", "b.jpg", "c.jpg", "mkindex.htm"} << 1;
        QTest::addRow("at the second slide the first one is kept")
            << 4
            << QStringList{"a.jpg", "b.jpg", "c.jpg", "html00.htm", "mkindex.htm", "slide_1.htm"}
            << 3;
    }
    void exitAtAPrompt()
    {
        QFETCH(int, prompts);
        QFETCH(QStringList, files);
        QFETCH(int, listed);
        Run run;
        run.threePictures();
        run.showPrompts();
        // Browser start is on so the test can show that a cancel keeps it from opening.
        settings().auto_start_browser = true;
        // Accepts every prompt before the last, which is cancelled.
        for (int i = 1; i < prompts; ++i)
            run.prompted([](PagePrompt& p) { p.acceptAnswers(); });
        run.prompted([](PagePrompt& p) { p.b_cancel_exit_Click(); });
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        QCOMPARE(run.webFiles(), files);
        QCOMPARE(run.started().generated().o_flist.entries.size(), listed);
        QVERIFY(run.tp.shell.opened.isEmpty());
        // No "has been created" status follows a cancel.
        QVERIFY(run.window.calls.filter(QStringLiteral("has been created")).isEmpty());
        // The index page is left as far as it got: after its head, or after its first entry.
        if (prompts == 2)
            QVERIFY(run.tp.read("web/mkindex.htm").endsWith("<hr>\r\n<font size=\"-1\">\r\n"));
        if (prompts == 4)
            QVERIFY(run.tp.read("web/mkindex.htm")
                        .endsWith("<a href=\"a.jpg\"> View The Image </a><br>\r\n"));
    }

    void theEndOfTheRunOpensTheFrameset()
    {
        Run run;
        run.threePictures();
        settings().auto_start_browser = true;
        settings().auto_start_editor = true;
        // This message is expected while both auto starts are on; the frameset is still opened
        // through the shell.
        run.tp.ui.expectMessage(
            QStringLiteral("You must use a supported Internet browser to automatically load the "
                           "HTML file.  Only Netscape and MSIE "
                           "browsers are supported with this function.  Please select the desired "
                           "browser from the menu "
                           "'Applications' option."));
        go_create_slideshow(run.started());
        VERIFY_DIALOGS(run.tp);
        // Exactly one address is opened: the frameset page as a file URL.
        QCOMPARE(run.tp.shell.opened,
                 QStringList{QUrl::fromLocalFile(run.tp.path("web/mkslide.htm")).toString()});
        // This status names the last slide by its bare file name.
        QVERIFY(run.window.calls.contains(
            QStringLiteral("status The HTML document slide_3.htm has been created.")));
    }
};

// The moc include has to follow the class, since Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestSlideFrames)
#include "tst_slideframes.moc"
