/*
 * Tests how a slide page shows each image. It covers the image line chosen from the slide-image
 * height setting, the reduced copy written beside a tall image and how it is named, escaped
 * addresses, titles kept as typed, associated text blocks and navigation icons. Show builds a
 * slide show whose folder is "web" under the test folder, registers each image as a job that is
 * already in place, and remembers its file name in taken. line names the reduced copies at the
 * first index before asking for one image line. One test runs a whole show under a file size
 * limit, to see a reduced copy that cannot be written stop it.
 */
#include "slides/slidepages.h"
#include "slides/slideshow.h"

#include "pagekit/pagerun.h"
#include "pagekit/textfile.h"

#include "settings/program.h"

#include "platform/profilefile.h"

#include "filesizelimit.h"
#include "slidefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace mosaicon;

class TestSlidePages : public QObject
{
    Q_OBJECT

    struct Show : PageRunFixture
    {
        SlideShow show;
        // File names already in the show's folder, given to name_reduced_copies so that a reduced
        // copy's name avoids them; with a_tn.jpg taken, a's copy becomes a_tn_2.jpg.
        QSet<QString> taken;

        Show()
        {
            // The web folder is made first, since images are saved straight into it.
            QDir(tp.folder()).mkpath(QStringLiteral("web"));
            show.folder = tp.path("web");
        }
        // A picture of that size already in the show's folder, as a slide's image.
        QString image(const QString& name, int w, int h)
        {
            const QString path = tp.path(QStringLiteral("web/") + name);
            QImage img(w, h, QImage::Format_RGB32);
            img.fill(Qt::darkCyan);
            // Saved as JPEG whatever the name's ending, so a name such as "tn_dog.jpg" still holds
            // a readable picture.
            img.save(path, "JPEG");
            return added(path);
        }
        QString added(const QString& path)
        {
            ImageJob job;
            job.source = path;
            // Source and copy are one path, so the image already lies where the show wants it and
            // nothing is copied.
            job.copy = path;
            show.images.append(job);
            taken.insert(QFileInfo(path).fileName());
            return path;
        }
        QString line(qsizetype index)
        {
            // Reduced-copy names are chosen once, at the first slide; a later index relies on
            // that, so index 0 must be asked for before index 1.
            if (index == 0)
                name_reduced_copies(show, taken);
            return slide_image_line(started(), show, index);
        }
    };

private slots:
    void imageLineByTheSlideHeight_data()
    {
        // Columns: the height setting as typed, the image's height in pixels (its width is half of
        // it), the expected line, the size of a_tn.jpg afterwards and the setting's text
        // afterwards.
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QSize>("reduced");
        QTest::addColumn<QString>("heightAfter");
        // A null QImage of a missing file has size 0 x 0, which is how the rows say that no
        // reduced copy was written.
        QTest::addRow("an image exactly as high as a slide's image may be is shown itself")
            << "120" << 120 << "<img src=\"a.jpg\"><br>" << QSize(0, 0) << "120";
        // A 60 x 121 image is one pixel over 120, so it is reduced to 120 high, its width rounding
        // to 60.
        QTest::addRow("one pixel higher gives the reduced copy linked to the image")
            << "120" << 121 << "<a href=\"a.jpg\"><img src=\"a_tn.jpg\" border=0 ></a><br>"
            << QSize(60, 120) << "120";
        // The empty setting acts as 200: the 200 x 400 image becomes 100 x 200, and the setting is
        // written back as "200".
        QTest::addRow("an empty height is 200, and stays 200")
            << "" << 400 << "<a href=\"a.jpg\"><img src=\"a_tn.jpg\" border=0 ></a><br>"
            << QSize(100, 200) << "200";
        QTest::addRow("a height of 0 is 200, and stays 200")
            << "0" << 200 << "<img src=\"a.jpg\"><br>" << QSize(0, 0) << "200";
        // The image line uses 200 here, while the setting's own text stays "-5".
        QTest::addRow("a negative height counts as 200 without dividing by zero")
            << "-5" << 300 << "<a href=\"a.jpg\"><img src=\"a_tn.jpg\" border=0 ></a><br>"
            << QSize(100, 200) << "-5";
    }
    void imageLineByTheSlideHeight()
    {
        QFETCH(QString, height);
        QFETCH(int, pixels);
        QFETCH(QString, expected);
        QFETCH(QSize, reduced);
        QFETCH(QString, heightAfter);
        Show t;
        // Set before the image is made, because the line and the reduced copy are both decided
        // from it.
        settings().slide_image_height = height;
        t.image(QStringLiteral("a.jpg"), pixels / 2, pixels);
        QCOMPARE(t.line(0), expected);
        QCOMPARE(t.show.written, 1);
        QCOMPARE(settings().slide_image_height.text(), heightAfter);
        QCOMPARE(QImage(t.tp.path("web/a_tn.jpg")).size(), reduced);
        // The window's status must have shown the image being added, under its full path.
        QVERIFY(t.window.calls.contains(QStringLiteral("status Adding ") + t.tp.path("web/a.jpg")));
    }

    // A reduced copy that cannot be written (here cut short by a file size
    // limit) is told once, naming it and the reason; the show stops there and
    // nothing claims success.
    void aReducedCopyThatCannotBeWrittenStopsTheShow_data()
    {
        // frames chooses the frames layout; asked shows the page prompts, so that pages are
        // written slide by slide; pages lists what stays in web beside the pictures.
        QTest::addColumn<bool>("frames");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("pages");
        QTest::addRow("with frames, every copy made at once")
            << true << false << QStringList{"html00.htm"};
        QTest::addRow("without frames, every copy made at once") << false << false << QStringList();
        QTest::addRow("without frames, slide by slide: the first slide stays")
            << false << true << QStringList{"slide_1.htm"};
    }
    void aReducedCopyThatCannotBeWrittenStopsTheShow()
    {
        QFETCH(bool, frames);
        QFETCH(bool, asked);
        QFETCH(QStringList, pages);
        SlideRunFixture run(frames);
        // At 200 high, only b.jpg (300 x 900) needs a reduced copy; a.jpg and c.jpg are 50 high
        // and are shown themselves.
        settings().slide_image_height = QStringLiteral("200");
        // A high quality keeps the noisy reduced copy far above the 4000-byte limit set below.
        settings().thumb_quality = QStringLiteral("95");
        // In the show's folder already, so nothing is copied before the reduced copies.
        const auto inWeb = [&](const QString& name, int w, int h, bool noisy) {
            QImage img(w, h, QImage::Format_RGB32);
            img.fill(Qt::darkCyan);
            // Blocks of random colours, which a reduced copy keeps.
            QRandomGenerator rng(7);
            // Only noisy pictures get the blocks; plain ones stay one colour and stay small.
            for (int y = 0; noisy && y < h; y += 10) {
                for (int x = 0; x < w; x += 10) {
                    const QRgb colour = rng.generate();
                    for (int yy = y; yy < std::min(y + 10, h); ++yy)
                        for (int xx = x; xx < std::min(x + 10, w); ++xx)
                            img.setPixel(xx, yy, colour);
                }
            }
            QVERIFY(img.save(run.tp.path(QStringLiteral("web/") + name), "JPEG", 95));
            // Puts the picture in the run's list of slides.
            run.listed(run.tp.path(QStringLiteral("web/") + name));
        };
        inWeb(QStringLiteral("a.jpg"), 100, 50, false);
        inWeb(QStringLiteral("b.jpg"), 300, 900, true);
        inWeb(QStringLiteral("c.jpg"), 50, 50, false);
        if (asked) {
            // Makes the prompt appear instead of using default values; the two answers below take
            // what it offers each time it is shown.
            run.showPrompts();
            run.prompted([](PagePrompt& p) { p.acceptAnswers(); });
            run.prompted([](PagePrompt& p) { p.acceptAnswers(); });
        }
        // One message is expected; its text is checked below from the last question asked.
        run.tp.ui.expectMessage(std::nullopt);
        {
            // Pages are a few hundred bytes; the noisy reduced copy far more.
            const FileSizeLimit limit(4000);
            go_create_slideshow(run.started());
        }
        VERIFY_DIALOGS(run.tp);
        // Two prompts and the message when asked, the message alone otherwise.
        QCOMPARE(run.tp.ui.asked().size(), asked ? 3 : 1);
        const QString told = run.tp.ui.asked().last().text;
        // The file is named once, in the program's own words.
        QCOMPARE(told, QStringLiteral("The thumbnail %1 could not be written: File too large")
                           .arg(run.tp.path("web/b_tn.jpg")));
        QVERIFY(run.started().failed());
        // The same words are the last status line of the window.
        QCOMPARE(run.window.calls.last(), QStringLiteral("status ") + told);
        QVERIFY(run.window.calls.filter(QStringLiteral("has been created")).isEmpty());
        // The pictures stay untouched, and the reduced copy is not left behind.
        QCOMPARE(run.webFiles(), QStringList({"a.jpg", "b.jpg", "c.jpg"}) + pages);
    }

    void wideLowImageIsShownItself()
    {
        Show t;
        settings().slide_image_height = QStringLiteral("100");
        // 300 x 90 under a height of 100 is shown at its own size, however wide it is.
        t.image(QStringLiteral("a.jpg"), 300, 90);
        QCOMPARE(t.line(0), QStringLiteral("<img src=\"a.jpg\"><br>"));
    }

    void reducedCopyNeverReplacesTheImage_data()
    {
        // prefix picks the tn_ prefix form, else the _tn suffix form; each name is already what
        // its form would make it.
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("name");
        QTest::addRow("suffix form, name already ending _tn.jpg") << false << "dog_tn.jpg";
        QTest::addRow("prefix form, name already starting tn_") << true << "tn_dog.jpg";
    }
    void reducedCopyNeverReplacesTheImage()
    {
        QFETCH(bool, prefix);
        QFETCH(QString, name);
        Show t;
        settings().prefix_thumbnail_file = prefix;
        settings().slide_image_height = QStringLiteral("50");
        t.image(name, 100, 200);
        const QByteArray before = t.tp.read(QStringLiteral("web/") + name);
        // With no other name free of the image itself, the image serves as both the link and the
        // picture shown.
        QCOMPARE(t.line(0),
                 QStringLiteral("<a href=\"%1\"><img src=\"%1\" border=0 ></a><br>").arg(name));
        QCOMPARE(t.tp.read(QStringLiteral("web/") + name), before);
        // No other file was written into the folder.
        QCOMPARE(QDir(t.tp.path("web")).entryList(QDir::Files), QStringList{name});
    }

    void reducedCopyTakesNoOtherImagesName()
    {
        Show t;
        settings().slide_image_height = QStringLiteral("50");
        t.image(QStringLiteral("a.jpg"), 100, 200);
        // The 10 x 20 image is under the height of 50, so it needs no copy of its own, but its
        // name is taken.
        t.image(QStringLiteral("a_tn.jpg"), 10, 20);
        const QByteArray small = t.tp.read("web/a_tn.jpg");
        QCOMPARE(t.line(0),
                 QStringLiteral("<a href=\"a.jpg\"><img src=\"a_tn_2.jpg\" border=0 ></a><br>"));
        // The image that already held the name keeps its bytes.
        QCOMPARE(t.tp.read("web/a_tn.jpg"), small);
    }

    void heightIsNeverTheLastImagesHeight()
    {
        Show t;
        settings().slide_image_height = QStringLiteral("50");
        t.image(QStringLiteral("tall.jpg"), 100, 200);
        // A file that no reader can take as a picture.
        t.tp.write("web/broken.jpg", "not a picture");
        t.added(t.tp.path("web/broken.jpg"));
        // The first slide sets a reduced copy up for tall.jpg; the second must not inherit its
        // height.
        t.line(0);
        QCOMPARE(t.line(1), QStringLiteral("<img src=\"broken.jpg\"><br>"));
    }

    void addressesAreEscapedAndTitlesKeptAsTyped()
    {
        Show t;
        settings().display_title = true;
        settings().slide_image_height = QStringLiteral("50");
        t.image(QStringLiteral("a b#1.jpg"), 100, 200);
        // A blank becomes %20 and '#' becomes %23, in the image's address and in its reduced
        // copy's.
        QCOMPARE(t.line(0),
                 QStringLiteral(
                     "<a href=\"a%20b%231.jpg\"><img src=\"a%20b%231_tn.jpg\" border=0 ></a><br>"));
        // '&' in an icon's address becomes %26.
        QCOMPARE(slide_link(QStringLiteral("slide 1.htm"), QStringLiteral("n&x.gif"),
                            QStringLiteral("next")),
                 QStringLiteral("<a href=\"slide%201.htm\"><img src=\"n%26x.gif\" border=0></a>"));
        TextFile page;
        write_slide_title(page, QStringLiteral("<b>A & B</b>"));
        // The title goes out exactly as typed, markup included, inside strong and center, and the
        // line ends with CR LF.
        QCOMPARE(page.bytes(),
                 QByteArray("<center><strong><b>A & B</b></strong></center><br>\r\n"));
    }

    void textBlock_data()
    {
        QTest::addColumn<bool>("preformatted");
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("expected");
        // Plain text: each line of the file followed by a blank, the CR LF ends dropped.
        QTest::addRow("plain text: each line and a blank") << false << true << "one two ";
        // Preformatted text closes the centring, sets the lines in pre, and opens the centring
        // again.
        QTest::addRow("preformatted text in its frame")
            << true << true << "</center>\n<pre>\none \ntwo \n\n</pre>\n<center>";
        QTest::addRow("preformatted without a record keeps the empty frame")
            << true << false << "</center>\n<pre>\n\n</pre>\n<center>";
        QTest::addRow("plain without a record is empty") << false << false << "";
    }
    void textBlock()
    {
        QFETCH(bool, preformatted);
        QFETCH(bool, record);
        QFETCH(QString, expected);
        Show t;
        settings().use_associated_text = true;
        settings().preformatted_text = preformatted;
        const QString image = t.image(QStringLiteral("a.jpg"), 10, 10);
        t.tp.write("a.txt", "one\r\ntwo\r\n");
        if (record)
            settingsFile().put(QStringLiteral("Associated Text"), image, t.tp.path("a.txt"));
        QCOMPARE(slide_text_block(image), expected);
        // Once associated text is off, a recorded file gives nothing.
        settings().use_associated_text = false;
        QCOMPARE(slide_text_block(image), QString());
    }

    void iconsAreCopiedWhenTheirFilesExist()
    {
        Show t;
        t.tp.write("first.gif", "GIF89a");
        t.tp.write("my index.gif", "GIF89a");
        settings().first_icon = t.tp.path("first.gif");
        settings().index_icon = t.tp.path("my index.gif");
        // A file that does not exist gives no icon.
        settings().next_icon = t.tp.path("gone.gif");
        settings().exit_icon = t.tp.path("first.gif");
        const SlideIcons icons = copy_slide_icons(t.show.folder, true, false);
        QCOMPARE(icons.first, QStringLiteral("first.gif"));
        QCOMPARE(icons.index, QStringLiteral("my index.gif"));
        QVERIFY(icons.next.isEmpty());
        // The exit icon is empty here although its file exists.
        QVERIFY(icons.exit.isEmpty());
        QCOMPARE(t.tp.read("web/my index.gif"), QByteArray("GIF89a"));
        // An empty icon name gives a bracketed text link instead of an image.
        QCOMPARE(slide_link(QStringLiteral("slide_2.htm"), icons.next, QStringLiteral("next")),
                 QStringLiteral("<a href=\"slide_2.htm\">[next]</a>"));
    }
};

QTEST_MAIN(TestSlidePages)
#include "tst_slidepages.moc"
