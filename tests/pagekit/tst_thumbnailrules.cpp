/*
 * Checks how thumbnails are named, which files count as pictures, what sizes a picture's header
 * yields, the default recipe, and how create_thumbnail writes and records a thumbnail. Naming
 * cases switch settings().prefix_thumbnail_file between a "_tn" suffix and a "tn_" prefix and
 * compare thumbnail_file_name's result. Tests that touch settings or files first build a
 * TestProgram and make their files through its path(), then point program().ini_file_path at a
 * file there so any recording can be seen.
 */
#include "pagekit/thumbnails.h"

#include "platform/imagecontrol.h"

#include "settings/program.h"
#include "settings/startup.h"

#include "platform/profilefile.h"

#include "testprogram.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>

using namespace mosaicon;

class TestThumbnailRules : public QObject
{
    Q_OBJECT

private slots:
    // A name is cut at its first dot, not its last, so "a.b.gif" loses ".b.gif"; a name already
    // carrying the mark keeps it once rather than gaining it twice, and a dotless name gets no
    // ".jpg".
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("expected");
        QTest::addRow("suffix") << "cat.gif" << false << "cat_tn.jpg";
        QTest::addRow("suffix kept") << "dog_tn.jpg" << false << "dog_tn.jpg";
        QTest::addRow("cut at the first dot") << "a.b.gif" << false << "a_tn.jpg";
        QTest::addRow("no dot keeps no extension") << "readme" << false << "readme";
        QTest::addRow("prefix") << "cat.gif" << true << "tn_cat.jpg";
        QTest::addRow("prefix kept") << "tn_cat.gif" << true << "tn_cat.jpg";
        QTest::addRow("prefix without a dot") << "readme" << true << "tn_readme";
        QTest::addRow("prefix with several dots") << "a.b.gif" << true << "tn_a.jpg";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, prefix);
        QFETCH(QString, expected);
        TestProgram tp;
        settings().prefix_thumbnail_file = prefix;
        // Only the page-run rule is checked here; longNames covers both rules.
        QCOMPARE(thumbnail_file_name(name, ThumbnailRule::PageRun), expected);
    }

    // The file system holds 255 bytes a name: a longer thumbnail name is cut
    // before its ending, at whole characters, and two long names that differ
    // only where they were cut still name two thumbnails.
    void longNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other"); // differs from name only where its thumbnail's is cut
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("start"); // what the thumbnail's name keeps of the picture's
        QTest::addColumn<QString>("ending");
        const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
        // 250 letters plus "1.gif" is exactly 255 bytes, so adding "_tn.jpg" would overflow; only
        // 230 letters are pinned, leaving room between them and the ending for whatever tells this
        // name from `other`.
        QTest::addRow("a 255-byte name's thumbnail")
            << QString(250, u'a') + "1.gif" << QString(250, u'a') + "2.gif" << false << QString(230, u'a')
            << "_tn.jpg";
        QTest::addRow("a 255-byte name's prefixed thumbnail")
            << QString(250, u'b') + "1.png" << QString(250, u'b') + "2.png" << true << "tn_" + QString(230, u'b')
            << ".jpg";
        // Each smiley is four UTF-8 bytes, so 3 + 62 × 4 + 4 = 255 bytes; the cut must fall
        // between smileys, keeping at least 55 whole ones.
        QTest::addRow("a name of four-byte characters loses whole ones")
            << "aaa" + smiley.repeated(62) + ".gif" << "aab" + smiley.repeated(62) + ".gif" << false
            << "aaa" + smiley.repeated(55) << "_tn.jpg";
    }
    void longNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(bool, prefix);
        QFETCH(QString, start);
        QFETCH(QString, ending);
        TestProgram tp;
        settings().prefix_thumbnail_file = prefix;
        // Both rules must obey the same byte limit and give the same distinct names.
        for (const ThumbnailRule rule : {ThumbnailRule::PageRun, ThumbnailRule::Conversion}) {
            const QString thumb = thumbnail_file_name(name, rule);
            // Over 245 bytes shows the name was cut close to the limit rather than cut short.
            QVERIFY2(thumb.toUtf8().size() <= 255 && thumb.toUtf8().size() > 245, qPrintable(thumb));
            QVERIFY2(thumb.startsWith(start) && thumb.endsWith(ending), qPrintable(thumb));
            // A cut inside a four-byte character would not survive this UTF-8 round trip
            // unchanged.
            QVERIFY(QString::fromUtf8(thumb.toUtf8()) == thumb);
            // Calling twice must give the same name, so the shortened name depends only on the
            // input.
            QCOMPARE(thumbnail_file_name(name, rule), thumb);
            // Names equal up to the cut must still map to different thumbnails, or one would
            // overwrite the other.
            QVERIFY(thumbnail_file_name(other, rule) != thumb);
        }
    }

    void imageTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("gifOrJpg");
        // Extensions match without regard to case.
        QTest::addRow("camera JPEG in capitals") << "/p/DSC_0001.JPG" << true << true;
        QTest::addRow("GIF") << "/p/a.gif" << true << true;
        QTest::addRow("PNG") << "/p/a.png" << true << false;
        // Only the file's own extension counts; a ".gif" folder earlier in the path does not.
        QTest::addRow("a .gif folder is no image") << "/p/x.gif/notes.txt" << false << false;
        QTest::addRow("no extension") << "/p/readme" << false << false;
    }
    void imageTypes()
    {
        QFETCH(QString, name);
        QFETCH(bool, image);
        QFETCH(bool, gifOrJpg);
        QCOMPARE(is_image_file(name), image);
        QCOMPARE(is_gif_or_jpg(name), gifOrJpg);
    }

    void dimensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // With thumb_size 100, 300 × 150 scales to 100 × 50; scaled sides are written with a
        // leading space, while a picture that fits gives its own sizes without one.
        QTest::addRow("wide image scaled") << "a.JPG" << 300 << 150 << " 100" << " 50";
        QTest::addRow("fits: own size") << "a.JPG" << 100 << 100 << "100" << "100";
        // 1000 × 5 would scale the short side to 0.5, so it is raised to 10.
        QTest::addRow("very narrow side gives 10") << "a.JPG" << 1000 << 5 << " 100" << "10";
        // 200 × 300 scales the width to 200 × 100 / 300, written to fifteen significant digits.
        QTest::addRow("fractions in general form") << "a.JPG" << 200 << 300 << " 66.6666666666667" << " 100";
        QTest::addRow("other types have no header read") << "a.png" << 300 << 150 << "0" << "0";
    }
    void dimensions()
    {
        QFETCH(QString, name);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QString, width);
        QFETCH(QString, height);
        TestProgram tp;
        settings().thumb_size = QStringLiteral("100");
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // Saving in the named type lets the PNG case show that only GIF and JPEG headers are read.
        const char* format = name.endsWith(QLatin1String(".png")) ? "PNG" : "JPEG";
        QVERIFY(img.save(tp.path(name), format));
        const ImageDimensions shown = get_image_dimensions(tp.path(name));
        QCOMPARE(shown.width, width);
        QCOMPARE(shown.height, height);
    }

    // The settings' table is the one source of a recipe's defaults: a first
    // start, without a settings file, gives its size, quality, smoothing,
    // dither and background.
    void recipeOfDefaultSettings()
    {
        TestProgram tp;
        program().ini_file_path = tp.path("mosaik.ini");
        // The ini path names a file that does not exist, so this start sees no settings file and
        // takes the table's defaults.
        startitoff(nullptr);
        const ThumbnailRecipe recipe = thumbnail_recipe();
        QCOMPARE(recipe.size, 100);
        QCOMPARE(recipe.style, ThumbStyle::WithBorders);
        QCOMPARE(recipe.quality, 75);
        QCOMPARE(recipe.smoothing, 0);
        QCOMPARE(recipe.dither, 1);
        QCOMPARE(recipe.optimize, false);
        QCOMPARE(recipe.threeD, false);
        // 16777215 is 0xFFFFFF.
        QCOMPARE(recipe.background, quint32(16777215));
        QCOMPARE(recipe.prefixName, false);
    }

    void thumbnailBesideTheImageAndRecorded()
    {
        TestProgram tp;
        program().ini_file_path = tp.path("mosaik.ini");
        settings().thumb_size = QStringLiteral("100");
        QImage img(400, 200, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(tp.path("x.jpg"), "JPEG");
        platform::ImageControl engine;
        // A 400 × 200 picture is over the size, so a scaled copy is written beside it under the
        // suffix name.
        const QString out = create_thumbnail(engine, tp.path("x.jpg")).value_or(QString());
        QCOMPARE(out, tp.path("x_tn.jpg"));
        // The width may run up to four pixels past the size of 100.
        QVERIFY(QImage(out).width() <= 104);
        // The thumbnail's full path is recorded under the picture's full path.
        QCOMPARE(settingsFile().get(QStringLiteral("Thumbnails (vi)"), tp.path("x.jpg")), out);
    }

    void smallImageIsItsOwnThumbnail()
    {
        TestProgram tp;
        program().ini_file_path = tp.path("mosaik.ini");
        settings().thumb_size = QStringLiteral("100");
        QImage img(100, 60, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(tp.path("small.jpg"), "JPEG");
        platform::ImageControl engine;
        const QString out = create_thumbnail(engine, tp.path("small.jpg")).value_or(QString());
        // A picture already within the size is its own thumbnail: the bare file name comes back,
        // no copy is made and nothing is recorded.
        QCOMPARE(out, QStringLiteral("small.jpg"));
        QVERIFY(!QFileInfo::exists(tp.path("small_tn.jpg")));
        QVERIFY(!QFileInfo::exists(tp.path("mosaik.ini")));
    }

    void noThumbnailReplacesItsOwnPicture()
    {
        TestProgram tp;
        program().ini_file_path = tp.path("mosaik.ini");
        settings().thumb_size = QStringLiteral("100");
        settings().prefix_thumbnail_file = true;
        QImage img(400, 200, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(tp.path("tn_cat.jpg"), "JPEG");
        const QByteArray before = tp.read("tn_cat.jpg");
        platform::ImageControl engine;
        const QString out = create_thumbnail(engine, tp.path("tn_cat.jpg")).value_or(QString());
        // Under the prefix rule "tn_cat.jpg" names itself as its own thumbnail, so it is returned
        // as is and its bytes stay untouched.
        QCOMPARE(out, QStringLiteral("tn_cat.jpg"));
        QCOMPARE(tp.read("tn_cat.jpg"), before);
    }

    void corruptFileGetsNothing()
    {
        TestProgram tp;
        program().ini_file_path = tp.path("mosaik.ini");
        tp.write("bad.jpg", "not a picture at all");
        platform::ImageControl engine;
        // An unreadable picture leaves neither a thumbnail nor a settings file behind.
        const QString out = create_thumbnail(engine, tp.path("bad.jpg")).value_or(QString());
        QVERIFY(!QFileInfo::exists(tp.path("bad_tn.jpg")));
        QVERIFY(!QFileInfo::exists(tp.path("mosaik.ini")));
    }
};

QTEST_GUILESS_MAIN(TestThumbnailRules)
#include "tst_thumbnailrules.moc"
