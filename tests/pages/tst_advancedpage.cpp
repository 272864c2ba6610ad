/*
 * Tests the advanced picture page made by create_html_page and go_create_html. Each test builds a
 * Run, lists pictures through it, starts the run and checks the dialogs with VERIFY_DIALOGS. It
 * then checks what landed under web/: the copies and their thumbnails, the page against a stored
 * expected page, and the "Thumbnails (ir)" records in the settings file. The Run fixture turns
 * thumbnails on and sets a cell padding of 10 before any picture is listed, so every test starts
 * from the same settings.
 */
#include "pages/createhtml.h"
#include "pagekit/generatedfiles.h"
#include "pagekit/pageprompt.h"

#include "settings/program.h"

#include "platform/profilefile.h"

#include "expectedpage.h"
#include "pagerunfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTest>

using namespace mosaicon;

class TestAdvancedPage : public QObject
{
    Q_OBJECT

    struct Run : PageRunFixture
    {
        Run()
        {
            useThumbnails();
            settings().table_cell_padding = QStringLiteral("10");
            // The pics/other folder is made here so that a picture can share its name with one in
            // pics, as sameNameFromTwoFoldersIsKeptApart needs.
            QDir(tp.folder()).mkpath(QStringLiteral("pics/other"));
        }
    };

private slots:
    // The kind asked for is written, whatever button was pressed last.
    void plainPageOfThumbnails()
    {
        Run run;
        // The last button is set to the full_image kind, so the page below shows that
        // PageKind::Advanced wins over it.
        run.toolbarKey = QStringLiteral("full_image");
        const QString cat = run.picture(QStringLiteral("cat one.jpg"), 300, 150);
        create_html_page(run.started(), PageKind::Advanced);
        VERIFY_DIALOGS(run.tp);
        // templist holds the copy in the output folder; sources holds the user's own picture it
        // came from.
        QCOMPARE(run.templist, QStringList{run.tp.path("web/cat one.jpg")});
        QCOMPARE(run.sources, QStringList{cat});
        COMPARE_PAGE(run.tp.read("web/mosaik.htm"), "pages/advanced-thumbnail.htm");
        QCOMPARE(run.started().generated().o_flist.entries,
                 QStringList{run.tp.path("web/mosaik.htm")});
        // The record was used up by the page.
        QVERIFY(!settingsFile().contains(QStringLiteral("Thumbnails (ir)"),
                                         run.tp.path("web/cat one.jpg")));
    }

    void oddFileNamesReachTheBrowserWhole()
    {
        Run run;
        // A space, '#', '&', both quotes and '%' in the names: each one breaks an address unless
        // it is escaped or percent-encoded.
        run.picture(QStringLiteral("a b#1&'x\"q.jpg"), 300, 150);
        run.picture(QStringLiteral("50% off.jpg"), 300, 150);
        go_create_html(run.started());
        const auto addresses = run.webAddresses();
        QVERIFY2(addresses.broken.isEmpty(), qPrintable(addresses.broken.join(u'\n')));
        // Two pictures, each linked as its copy and shown as its thumbnail, give four addresses.
        QCOMPARE(addresses.count, 4);
    }

    void sameNameFromTwoFoldersIsKeptApart()
    {
        Run run;
        run.picture(QStringLiteral("cat.jpg"), 300, 150);
        run.picture(QStringLiteral("other/cat.jpg"), 150, 300);
        go_create_html(run.started());
        // The second cat.jpg takes the "_2" suffix instead of overwriting the first copy.
        QCOMPARE(run.templist, (QStringList{run.tp.path("web/cat.jpg"), run.tp.path("web/cat_2.jpg")}));
        // The 150 by 300 size proves that cat_2.jpg holds the picture from pics/other.
        QCOMPARE(QImage(run.tp.path("web/cat_2.jpg")).size(), QSize(150, 300));
        // The thumbnail's name follows its copy's, "_2" included.
        QVERIFY(QFileInfo::exists(run.tp.path("web/cat_2_tn.jpg")));
    }

    // What a second run finds in the output folder: its own thumbnail is
    // made again from the picture as it is now; a file of the user's there
    // keeps its bytes, and an edited thumbnail is told and linked.
    void aSecondRunLeavesTheUsersFiles_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addRow("a picture listed from the output folder keeps its bytes") << "listed";
        QTest::addRow("the run's own thumbnail is made again from the changed picture") << "own";
        QTest::addRow("a thumbnail the user edited since stays, linked and told") << "edited";
        QTest::addRow("a thumbnail edited by an editor that drops its comments stays, linked and told")
            << "stripped";
    }
    void aSecondRunLeavesTheUsersFiles()
    {
        QFETCH(QString, found);
        Run run;
        QImage img(300, 150, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString thumb = run.tp.path("web/dog_tn.jpg");
        // Here the listed picture is itself dog_tn.jpg in the output folder, so the run's
        // thumbnail name is already taken by a user's file.
        if (found == QLatin1String("listed")) {
            QDir(run.tp.folder()).mkdir(QStringLiteral("web"));
            img.save(thumb, "JPEG");
            run.listed(thumb);
        } else {
            // In the other cases a first run makes dog_tn.jpg from pics/dog.jpg. The 300 by 150
            // picture scaled to 104 wide gives 104 by 52.
            img.save(run.tp.path("pics/dog.jpg"), "JPEG");
            run.listed(run.tp.path("pics/dog.jpg"));
            go_create_html(run.started());
            VERIFY_DIALOGS(run.tp);
            QCOMPARE(QImage(thumb).size(), QSize(104, 52));
            // The first run is dropped and its lists are emptied, so that the second run starts
            // from nothing.
            run.pageRun.reset();
            run.templist.clear();
            run.sources.clear();
        }
        if (found == QLatin1String("own"))
            img.copy(0, 0, 150, 300).save(run.tp.path("pics/dog.jpg"), "JPEG");
        const bool edited = found == QLatin1String("edited") || found == QLatin1String("stripped");
        // With the program's mark stripped, the file can no longer be known as the program's, so
        // the message differs from the one for the edited case.
        const QString told =
            thumb + (found == QLatin1String("stripped")
                         ? QStringLiteral(" is already there and is not a thumbnail this program made, so it "
                                          "was left as it is.")
                         : QStringLiteral(" was changed since this program made it, so it was left as it is."));
        if (edited) {
            // As an image editor saves it: its pixels changed, the picture's
            // comments kept, or dropped with this program's mark.
            QImage picture(thumb);
            // The thumbnail must carry the program's mark for the edit to count as a change to a
            // file this program made.
            QVERIFY(!picture.text(QStringLiteral("Mosaicon-made-from")).isEmpty());
            picture.setPixelColor(5, 5, Qt::black);
            // The pixels alone, without the picture's texts.
            const QImage pixelsOnly = QImage(picture.constBits(), picture.width(), picture.height(),
                                             picture.bytesPerLine(), picture.format())
                                          .copy();
            QVERIFY(pixelsOnly.textKeys().isEmpty());
            QVERIFY(QImageWriter(thumb, "jpeg").write(found == QLatin1String("stripped") ? pixelsOnly : picture));
            run.tp.ui.expectMessage(told);
        }
        // The bytes are taken before the second run so they can be compared after it.
        const QByteArray before = run.tp.read("web/dog_tn.jpg");
        go_create_html(run.started());
        VERIFY_DIALOGS(run.tp);
        if (found == QLatin1String("own")) {
            QCOMPARE(QImage(thumb).size(), QSize(52, 104));
            return;
        }
        QCOMPARE(run.tp.read("web/dog_tn.jpg"), before);
        if (edited) {
            QVERIFY(run.window.calls.contains(QStringLiteral("status ") + told));
            QVERIFY(run.tp.read("web/mosaik.htm")
                        .contains("<A HREF=\"dog.jpg\"><img src=\"dog_tn.jpg\""));
        }
    }

    void corruptImageAmongGoodOnesGetsNoThumbnail()
    {
        Run run;
        run.picture(QStringLiteral("a.jpg"), 300, 150);
        run.tp.write("pics/broken.jpg", "not a picture");
        // broken.jpg is added straight to the list, unselected, since it is not an image the
        // fixture could make.
        run.lists.items.append(run.tp.path("pics/broken.jpg"));
        run.lists.selected.append(false);
        run.picture(QStringLiteral("c.jpg"), 150, 300);
        settings().use_thumbnail = false;
        // A message is expected, its text unchecked.
        run.tp.ui.expectMessage(std::nullopt);
        go_create_html(run.started());
        VERIFY_DIALOGS(run.tp);
        QVERIFY(QFileInfo::exists(run.tp.path("web/a_tn.jpg")));
        QVERIFY(!QFileInfo::exists(run.tp.path("web/broken_tn.jpg")));
        QCOMPARE(QImage(run.tp.path("web/c_tn.jpg")).size(), QSize(52, 104));
        auto& ini = settingsFile();
        // No record for the bad picture, yet c.jpg after it is still recorded, so the failure does
        // not stop the pictures that follow.
        QVERIFY(!ini.contains(QStringLiteral("Thumbnails (ir)"), run.tp.path("web/broken.jpg")));
        QVERIFY(ini.contains(QStringLiteral("Thumbnails (ir)"), run.tp.path("web/c.jpg")));
    }

    void emptyRunSaysWhy_data()
    {
        QTest::addColumn<bool>("selections");
        QTest::addColumn<bool>("gifJpeg");
        QTest::addColumn<QString>("text");
        QTest::addRow("nothing selected") << true << true << "No files were selected from the list.";
        QTest::addRow("no GIF or JPEG") << false << true << "There are no GIF or JPG files in the list.";
    }
    void emptyRunSaysWhy()
    {
        QFETCH(bool, selections);
        QFETCH(bool, gifJpeg);
        QFETCH(QString, text);
        Run run;
        // Only a PNG is listed, so neither case has anything to publish.
        run.picture(QStringLiteral("a.png"), 10, 10);
        settings().individual_selections = selections;
        settings().gif_jpeg_only = gifJpeg;
        run.tp.ui.expectMessage(text);
        go_create_html(run.started());
        VERIFY_DIALOGS(run.tp);
    }

    void tableRowsStepByTheImageCount()
    {
        Run run;
        settings().file_names = true;
        settings().use_thumbnail = false;
        for (int i = 0; i < 7; ++i)
            run.picture(QStringLiteral("p%1.jpg").arg(i), 20, 10);
        go_create_html(run.started());
        const QString page = QString::fromUtf8(run.tp.read("web/mosaik.htm"));
        // One cell for each of the seven pictures.
        QCOMPARE(page.count(QStringLiteral("<td>")), 7);
        QCOMPARE(page.count(QStringLiteral("</tr>\r\n<tr>")), 3);
        QVERIFY(page.contains(QStringLiteral("<tr>\r\n</table>\r\n</center>\r\n</body>")));
    }

    void tableCellCaptions()
    {
        Run run;
        settings().file_names = true;
        settings().use_thumbnail = false;
        settings().print_pixel_size = true;
        // The caption is the bare file name, not the picture's path.
        settings().file_name_only = true;
        run.picture(QStringLiteral("wide.jpg"), 300, 150);
        go_create_html(run.started());
        const QString page = QString::fromUtf8(run.tp.read("web/mosaik.htm"));
        QVERIFY2(page.contains(QStringLiteral("<br><center>wide.jpg</center><br><center>(150 X 300)</center></A><br></td>")),
                 qPrintable(page));
    }

    void tableWithBannersTitlesAndCopyright()
    {
        Run run;
        Program& p = program();
        Settings& s = p.settings;
        s.file_names = true;
        s.image_borders = true;
        s.image_count = QStringLiteral("2");
        s.file_title = true;
        s.print_pixel_size = true;
        s.print_kb_size = true;
        // The link holds '&' to show how a query reaches the page.
        s.top_banner_link = QStringLiteral("http://example.org/?a=1&b=2");
        platform::ProfileFile& ini = settingsFile();
        ini.put(QStringLiteral("Captions"), QStringLiteral("Copyright"), QStringLiteral("&copy; 2024 Ann"));
        run.picture(QStringLiteral("dog.jpg"), 300, 150);
        run.picture(QStringLiteral("small.jpg"), 40, 20);
        run.picture(QStringLiteral("owl.jpg"), 100, 200);
        // Titles are typed as HTML and go into the page as typed.
        ini.put(QStringLiteral("Associated Text Title"), run.tp.path("pics/dog.jpg"), QStringLiteral("Snowy <b>dog</b>"));
        s.full_img_with_options = false;
        // Banners are set on the started run's prompt, not in the settings.
        run.started().prompt().top_banner_ref = QStringLiteral("top banner.gif");
        run.started().prompt().bottom_banner_ref = QStringLiteral("bottom.gif");
        go_create_html(run.started());
        // The thumbnails are made a little larger than asked (104 pixels) and
        // shown scaled, as a scaled size, to the thumbnail size.
        VERIFY_DIALOGS(run.tp);
        // A copy's size in bytes hangs on the JPEG encoder: each, in page
        // order, gives way to its own placeholder.
        const auto sized = [&](QByteArray page) {
            // Each size is sought from just past the last placeholder, so the three are matched in
            // page order. For example, "(4012 bytes)" for dog becomes "(@DOG_BYTES@ bytes)", and
            // the search for small then starts after it. A size that is not found stops the loop,
            // and the page comparison then fails.
            qsizetype from = 0;
            for (const char* name : {"dog", "small", "owl"}) {
                const qint64 bytes = QFileInfo(run.tp.path(QStringLiteral("web/%1.jpg").arg(name))).size();
                const QByteArray told = "(" + QByteArray::number(bytes) + " bytes)";
                const qsizetype at = page.indexOf(told, from);
                if (at < 0)
                    break;
                const QByteArray placeholder = "(@" + QByteArray(name).toUpper() + "_BYTES@ bytes)";
                page.replace(at, told.size(), placeholder);
                from = at + placeholder.size();
            }
            return page;
        };
        COMPARE_PAGE(sized(run.tp.read("web/mosaik.htm")), "pages/advanced-table.htm");
    }

    void zeroImageCountStillEnds()
    {
        Run run;
        settings().file_names = true;
        // An empty image count must not keep the table from closing its rows: two pictures still
        // give two "</tr>".
        settings().image_count = QString();
        run.picture(QStringLiteral("a.jpg"), 20, 10);
        run.picture(QStringLiteral("b.jpg"), 20, 10);
        go_create_html(run.started());
        QCOMPARE(QString::fromUtf8(run.tp.read("web/mosaik.htm")).count(QStringLiteral("</tr>")), 2);
    }
};

QTEST_MAIN(TestAdvancedPage)
#include "tst_advancedpage.moc"
