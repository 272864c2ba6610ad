/*
 * Tests create_jpeg, which turns one picture into a thumbnail or a JPEG copy. It also tests the
 * register of thumbnail directories, and convert_list, which converts a list of paths and reports
 * each result on the window's thread. Each test builds a Folders: a TestProgram with "src" for
 * pictures and "target" as the output folder, a settings file inside it, and thumbnail settings of
 * size 100, quality 75, bordered style and the tn_ prefix. In convertsOnePicture a code character
 * before an older file's name says how that file was made. The test then checks the outcome, the
 * output path, the message, the [Thumbnails (vi)] record and that nothing else on disk changed.
 * Other tests cap file sizes or put the settings file in a missing folder to make writes fail.
 */
#include "viewer/imageconversion.h"

#include "pagekit/thumbnails.h"

#include "settings/program.h"

#include "platform/imagecontrol.h"
#include "platform/profilefile.h"

#include "filesizelimit.h"
#include "testprogram.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <cstdio>

#include <unistd.h>

using namespace mosaicon;
using namespace mosaicon::viewer;

// Registered as metatypes so that test table columns can carry these enums.
Q_DECLARE_METATYPE(ConversionKind)
Q_DECLARE_METATYPE(ConversionResult::Outcome)

namespace {

// A picture of one colour, or of noise so that its JPEG has some size; of its
// name's type where Qt writes that type, else PNG inside that name (the loader
// goes by content when the name does not fit, as for ".gif").
void makePicture(const QString& path, QSize size, QColor colour = Qt::darkCyan, bool noisy = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (noisy) {
        // A fixed seed, so a noisy picture and its encoded size are the same on every run.
        QRandomGenerator rng(7);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, rng.generate() | 0xff000000u);
    }
    // The picture's folder may not exist yet, as with "src/old".
    QDir().mkpath(QFileInfo(path).path());
    // The ending is lowered, so "SHOT.PNG" is written as png content.
    const QByteArray type = QFileInfo(path).suffix().toLower().toLatin1();
    QVERIFY(image.save(path, QImageWriter::supportedImageFormats().contains(type) ? type.constData() : "PNG"));
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so a missing file and an empty one
    // compare alike.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A thumbnail as an earlier run of this program left it at `path`, made from
// `picture`, with no record of it.
void makeThumbnailOf(const QString& path, const QString& picture)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    // The picture is drawn to a PNG beside the target, then read back by the program's own engine.
    const QString drawn = path + QStringLiteral(".png");
    QVERIFY(image.save(drawn));
    platform::ImageControl engine;
    QVERIFY(engine.setFileName(drawn));
    // The picture is passed so the JPEG carries the program's made-from mark; editKeepingComments
    // later finds that mark.
    QVERIFY(engine.saveAsJpeg(path, platform::Flush::ToDisk, picture));
    // The temporary PNG goes, so the folder holds only the thumbnail.
    QVERIFY(QFile::remove(drawn));
}

// A thumbnail as an earlier version left it, its mark naming the picture alone.
void makeEarlierThumbnailOf(const QString& path, const QString& picture)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QImageWriter writer(path, "jpeg");
    // The earlier mark is the picture's UTF-8 path, percent-encoded with '/' left as it is.
    writer.setText(QStringLiteral("Mosaicon-made-from"), QString::fromLatin1(picture.toUtf8().toPercentEncoding("/")));
    QVERIFY(writer.write(image));
}

// Cropped and painted over by another program that keeps the comments.
void editKeepingComments(const QString& path)
{
    QImage image(path);
    // The mark must be there before the edit, or the row would test a file with no mark at all.
    QVERIFY(!image.text(QStringLiteral("Mosaicon-made-from")).isEmpty());
    // Cropping to 80 x 60 and painting one pixel changes the content while the comments stay.
    image = image.copy(10, 10, 80, 60);
    image.setPixelColor(5, 5, Qt::black);
    QVERIFY(QImageWriter(path, "jpeg").write(image));
}

QString recordOf(const QString& source)
{
    // The record is keyed by the source's path and names the thumbnail made from it.
    return settingsFile().get(QStringLiteral("Thumbnails (vi)"), source);
}

QStringList filesIn(const QString& folder)
{
    // Sorted by name, so two listings of unchanged folders compare equal.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A test's folders: "src" holds the pictures, "target" is the window's target directory.
struct Folders
{
    TestProgram program;
    // Members are built in declaration order, so program exists before these paths are taken from
    // it.
    QString src = program.path(QStringLiteral("src"));
    QString target = program.path(QStringLiteral("target"));
    Folders()
    {
        QDir().mkpath(src);
        QDir().mkpath(target);
        // The settings file lies inside the test's folder, so records start empty in each test and
        // never reach a real file.
        mosaicon::program().ini_file_path = program.path(QStringLiteral("mosaik.ini"));
        Settings& s = settings();
        s.thumb_size = QStringLiteral("100");
        s.thumb_quality = QStringLiteral("75");
        s.thumb_style = ThumbStyle::WithBorders;
        s.prefix_thumbnail_file = true;
    }
    // "target/x" and "src/x" name files of the two folders; anything else is a bare name.
    QString resolve(const QString& name) const
    {
        // mid(6) keeps the slash: "target/tn_beach.jpg" becomes the target folder plus
        // "/tn_beach.jpg".
        if (name.startsWith(QLatin1String("target/")))
            return target + name.mid(6);
        if (name.startsWith(QLatin1String("src/")))
            return src + name.mid(3);
        // Bare names such as "gone.gif" or "notes.gif" are compared as they stand, since the
        // result then names no folder.
        return name;
    }
};

} // namespace

class TestImageConversion : public QObject
{
    Q_OBJECT

private slots:
    void convertsOnePicture_data()
    {
        QTest::addColumn<QString>("source");     // in "src"; "" makes no file
        QTest::addColumn<QSize>("pixels");       // the source's size; empty: bytes that are no picture
        QTest::addColumn<ConversionKind>("kind");
        // Cast to ThumbStyle: these rows use 0 for bordered thumbnails and 1 for borderless ones.
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("prefix");
        // beside the source puts the output into the source's own folder instead of the target.
        QTest::addColumn<bool>("besideSource");
        // Whether a picture already within the size is copied to the output folder or left where
        // it is.
        QTest::addColumn<bool>("copySmall");
        QTest::addColumn<QString>("existing"); // an older file there before the conversion;
                                               // "=" before it: a copy of the source; "~": a
                                               // thumbnail this program made of the source, "&":
                                               // of a copy of it in "target", "!": of another
                                               // picture, "src/other.gif" (no record of any);
                                               // "@": of the source while it lay in "src/old",
                                               // "$": while it was "src/before.gif", "%": of
                                               // the source, edited since; "^": an earlier
                                               // version's of the source, "*": of
                                               // "src/old/<source>", "?": of "./src/<source>"
        QTest::addColumn<QString>("recorded"); // the source's [Thumbnails (vi)] record beforehand
        QTest::addColumn<ConversionResult::Outcome>("outcome");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QSize>("made");         // the output's size when something was written
        QTest::addColumn<QString>("told");       // what stood in the way, after the output's
                                                 // name; "" for a file this program did not make

        using R = ConversionResult;
        const auto T = ConversionKind::Thumbnail;
        const auto J = ConversionKind::Jpeg;
        const QSize none;
        // In these rows a bordered thumbnail's longer side is 104: 400 x 200 gives 104 x 52.
        QTest::addRow(
            "a thumbnail is reduced to the size plus four, prefixed, in the target folder")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true << ""
            << "" << R::Made << "target/tn_beach.jpg" << QSize(104, 52) << "";
        QTest::addRow("without the prefix setting the thumbnail ends in _tn.jpg")
            << "beach.gif" << QSize(400, 200) << T << 0 << false << false << true << ""
            << "" << R::Made << "target/beach_tn.jpg" << QSize(104, 52) << "";
        // Borderless, the longer side is the size itself: 400 x 200 gives 100 x 50.
        QTest::addRow("a borderless thumbnail is fitted at 15.7 twips a pixel: the size itself")
            << "beach.gif" << QSize(400, 200) << T << 1 << true << false << true << ""
            << "" << R::Made << "target/tn_beach.jpg" << QSize(100, 50) << "";
        // 1000 x 1500 fitted to 100 high gives 1000 * 100 / 1500 = 66.7, rounded to 67.
        QTest::addRow("a borderless thumbnail of a tall picture is the size high")
            << "tall.png" << QSize(1000, 1500) << T << 1 << true << false << true << ""
            << "" << R::Made << "target/tn_tall.jpg" << QSize(67, 100) << "";
        QTest::addRow("a borderless JPEG copy of a tall picture is the size high")
            << "tall.png" << QSize(1000, 1500) << J << 1 << true << false << true << ""
            << "" << R::Made << "target/tall.jpg" << QSize(67, 100) << "";
        // Neither side exceeds 100, so the picture is copied byte for byte and keeps its name and
        // type.
        QTest::addRow("100x80 with size 100 is copied unchanged under its own name")
            << "small.png" << QSize(100, 80) << T << 0 << true << false << true << ""
            << "" << R::CopiedSmall << "target/small.png" << QSize(100, 80) << "";
        // One pixel over the size makes a thumbnail; at 101 x 50 it is already within 104, so it
        // keeps its pixel size.
        QTest::addRow("101x50 with size 100 is made a thumbnail")
            << "wide.png" << QSize(101, 50) << T << 0 << true << false << true << ""
            << "" << R::Made << "target/tn_wide.jpg" << QSize(101, 50) << "";
        QTest::addRow("the catalog leaves a small picture alone and keeps its bare name")
            << "small.png" << QSize(100, 80) << T << 0 << true << false << false << ""
            << "" << R::SmallLeft << "small.png" << none << "";
        // "tn_" inside the name, even not at its start, is enough to leave the prefix off.
        QTest::addRow("a name holding tn_ anywhere gets no prefix")
            << "atn_1.gif" << QSize(300, 300) << T << 0 << true << false << true << ""
            << "" << R::Made << "target/atn_1.jpg" << QSize(104, 104) << "";
        // "my.holiday.bmp" is cut to "my" and gets ".jpg"; a bordered JPEG copy keeps 300 x 200.
        QTest::addRow("a JPEG copy is cut at the first dot and keeps its natural size")
            << "my.holiday.bmp" << QSize(300, 200) << J << 0 << true << false << true << ""
            << "" << R::Made << "target/my.jpg" << QSize(300, 200) << "";
        // 300 x 200 at a longer side of 104 gives 200 * 104 / 300 = 69.3, rounded to 69.
        QTest::addRow("a prefixed thumbnail is cut at the first dot")
            << "my.holiday.bmp" << QSize(300, 200) << T << 0 << true << false << true << ""
            << "" << R::Made << "target/tn_my.jpg" << QSize(104, 69) << "";
        QTest::addRow("a suffixed thumbnail is cut at the first dot")
            << "my.holiday.bmp" << QSize(300, 200) << T << 0 << false << false << true << ""
            << "" << R::Made << "target/my_tn.jpg" << QSize(104, 69) << "";
        QTest::addRow("borderless style scales a JPEG copy to the thumbnail size too")
            << "my.holiday.bmp" << QSize(400, 200) << J << 1 << true << false << true << ""
            << "" << R::Made << "target/my.jpg" << QSize(100, 50) << "";
        QTest::addRow("an extension in capitals is a picture all the same")
            << "SHOT.PNG" << QSize(120, 90) << J << 0 << true << false << true << ""
            << "" << R::Made << "target/SHOT.jpg" << QSize(120, 90) << "";
        QTest::addRow("beside the source, the thumbnail goes into the source's folder")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << true << true << ""
            << "" << R::Made << "src/tn_beach.jpg" << QSize(104, 52) << "";
        // An existing JPEG copy of this name is never rewritten, whatever made it.
        QTest::addRow("an existing JPEG is left untouched")
            << "beach.gif" << QSize(400, 200) << J << 0 << true << false << true
            << "target/beach.jpg"
            << "" << R::AlreadyExists << "target/beach.jpg" << none << "";
        // '~' marks a thumbnail made from this very source, and the record names it.
        QTest::addRow("the older thumbnail recorded for this picture is replaced")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "~target/tn_beach.jpg"
            << "target/tn_beach.jpg" << R::Made << "target/tn_beach.jpg" << QSize(104, 52) << "";
        // No record, only the mark names this picture; the two blanks check that the name survives
        // the mark as it is.
        QTest::addRow("a thumbnail of this picture whose record a killed run never saved is replaced")
            << "beach  one.gif" << QSize(400, 200) << T << 0 << false << false << true
            << "~target/beach  one_tn.jpg"
            << "" << R::Made << "target/beach  one_tn.jpg" << QSize(104, 52) << "";
        // '&' marks a thumbnail made from a copy of the source lying in the target folder.
        QTest::addRow("a thumbnail a page run made of its copy of this picture is replaced")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "&target/tn_beach.jpg"
            << "" << R::Made << "target/tn_beach.jpg" << QSize(104, 52) << "";
        // A plain file with a record naming it is still not replaced: the record alone does not
        // make it this program's thumbnail.
        QTest::addRow("a photo the user put in place of the recorded thumbnail stays")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "target/tn_beach.jpg"
            << "target/tn_beach.jpg" << R::Occupied << "target/tn_beach.jpg" << none << "";
        // The message names the picture the mark points at, with the full src folder put in at the
        // check.
        QTest::addRow("a thumbnail this program made of another picture stays")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "!target/tn_beach.jpg"
            << "" << R::Occupied << "target/tn_beach.jpg" << none
            << " is already there and is a thumbnail this program made from another picture (src/other.gif), "
               "so it was left as it is.";
        // '@' marks a thumbnail made while the picture lay in src/old, with its file then moved
        // back.
        QTest::addRow("a thumbnail made from this picture before its folder was moved is replaced")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "@target/tn_beach.jpg"
            << "" << R::Made << "target/tn_beach.jpg" << QSize(104, 52) << "";
        QTest::addRow("a thumbnail renamed together with its picture is replaced")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << true << true
            << "$src/tn_beach.jpg"
            << "" << R::Made << "src/tn_beach.jpg" << QSize(104, 52) << "";
        // '%' marks a thumbnail from this source that another program cropped and painted, keeping
        // the mark.
        QTest::addRow("a thumbnail of this picture the user edited since stays, and is told")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "%target/tn_beach.jpg"
            << "target/tn_beach.jpg" << R::Occupied << "target/tn_beach.jpg" << none
            << " was changed since this program made it, so it was left as it is.";
        QTest::addRow("an earlier version's thumbnail of this picture is replaced")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "^target/tn_beach.jpg"
            << "" << R::Made << "target/tn_beach.jpg" << QSize(104, 52) << "";
        // '*' marks a thumbnail in the earlier format naming src/old; unlike '@', it is not
        // replaced.
        QTest::addRow("an earlier version's thumbnail of the picture's old place stays")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "*target/tn_beach.jpg"
            << "" << R::Occupied << "target/tn_beach.jpg" << none
            << " is already there and is a thumbnail this program made from another picture "
               "(src/old/beach.gif), so it was left as it is.";
        // '?' marks a thumbnail naming "./src/beach.gif", which reaches the source from the
        // working folder set below, yet is not taken for it.
        QTest::addRow("a mark naming the picture relative to the working folder is not taken for it")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "?target/tn_beach.jpg"
            << "" << R::Occupied << "target/tn_beach.jpg" << none
            << " is already there and is a thumbnail this program made from another picture "
               "(./src/beach.gif), so it was left as it is.";
        QTest::addRow("a file of the thumbnail's name that was not made from this picture stays")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "target/tn_beach.jpg"
            << "" << R::Occupied << "target/tn_beach.jpg" << none << "";
        // The record names tn_old.jpg, so it lends tn_beach.jpg no claim.
        QTest::addRow("a file of the thumbnail's name recorded for another thumbnail stays")
            << "beach.gif" << QSize(400, 200) << T << 0 << true << false << true
            << "target/tn_beach.jpg"
            << "target/tn_old.jpg" << R::Occupied << "target/tn_beach.jpg" << none << "";
        // With the suffix form beside the source, dog.jpg's thumbnail name is the existing photo
        // dog_tn.jpg.
        QTest::addRow(
            "beside the source, dog_tn.jpg, another photo, is not made the thumbnail of dog.jpg")
            << "dog.jpg" << QSize(400, 200) << T << 0 << false << true << true << "src/dog_tn.jpg"
            << "" << R::Occupied << "src/dog_tn.jpg" << none << "";
        QTest::addRow("a small picture's copy does not land on another picture of its name")
            << "small.png" << QSize(100, 80) << T << 0 << true << false << true
            << "target/small.png"
            << "" << R::Occupied << "target/small.png" << none << "";
        // '=' puts a byte-for-byte copy of the source there, so the result counts as copied with
        // nothing rewritten.
        QTest::addRow("a small picture's earlier copy is left as it is")
            << "small.png" << QSize(100, 80) << T << 0 << true << false << true
            << "=target/small.png"
            << "" << R::CopiedSmall << "target/small.png" << QSize(100, 80) << "";
        // With the suffix form, x_tn.jpg's output name is itself, so nothing is made.
        QTest::addRow("x_tn.jpg made beside itself is not made over itself")
            << "x_tn.jpg" << QSize(400, 200) << T << 0 << false << true << true << ""
            << "" << R::SameAsSource << "src/x_tn.jpg" << none << "";
        QTest::addRow("a small picture copied onto itself is left alone")
            << "small.png" << QSize(100, 80) << T << 0 << true << true << true << ""
            << "" << R::SameAsSource << "src/small.png" << none << "";
        QTest::addRow("a JPEG beside its own JPEG source is left untouched")
            << "photo.jpg" << QSize(300, 200) << J << 0 << true << true << true << ""
            << "" << R::AlreadyExists << "src/photo.jpg" << none << "";
        // A JPEG source in capitals or as .jpeg counts as its own JPEG copy.
        QTest::addRow("a JPEG with its extension in capitals gets no second copy beside it")
            << "DSC_0001.JPG" << QSize(300, 200) << J << 0 << true << true << true << ""
            << "" << R::AlreadyExists << "src/DSC_0001.JPG" << none << "";
        QTest::addRow("a .jpeg picture gets no .jpg copy beside it")
            << "scan.jpeg" << QSize(300, 200) << J << 0 << true << true << true << ""
            << "" << R::AlreadyExists << "src/scan.jpeg" << none << "";
        QTest::addRow("a JPEG is copied into another folder as any picture")
            << "DSC_0001.JPG" << QSize(300, 200) << J << 0 << true << false << true << ""
            << "" << R::Made << "target/DSC_0001.jpg" << QSize(300, 200) << "";
        // An empty source makes the path src/gone.gif with no file behind it; the result names the
        // bare "gone.gif".
        QTest::addRow("a missing source makes nothing")
            << "" << QSize(400, 200) << T << 0 << true << false << true << ""
            << "" << R::SourceMissing << "gone.gif" << none << "";
        // fromUtf8 turns the byte 0xFF into U+FFFD; the body renames the file on disk so its name
        // holds the raw byte.
        QTest::addRow("a name that is not valid UTF-8 is refused as a copy refuses it")
            << QString::fromUtf8("bad\xff.gif") << QSize(400, 200) << T << 0 << true << false << true << ""
            << "" << R::Failed << QString::fromUtf8("bad\xff.gif") << none
            << "its name is not valid UTF-8 text, so it cannot be named safely. Rename it to use it.";
        // A text file under a picture's name: the error must name its full path.
        QTest::addRow("a file that is no picture fails with the reason")
            << "notes.gif" << none << T << 0 << true << false << true << ""
            << "" << R::Failed << "notes.gif" << none << "";
    }
    void convertsOnePicture()
    {
        QFETCH(QString, source);
        QFETCH(QSize, pixels);
        QFETCH(ConversionKind, kind);
        QFETCH(int, style);
        QFETCH(bool, prefix);
        QFETCH(bool, besideSource);
        QFETCH(bool, copySmall);
        QFETCH(QString, existing);
        QFETCH(QString, recorded);
        QFETCH(ConversionResult::Outcome, outcome);
        QFETCH(QString, output);
        QFETCH(QSize, made);
        QFETCH(QString, told);

        Folders f;
        // The first character of existing is its code, if it is one; a plain name starts with 't'
        // or 's'.
        const QChar kindOfExisting = existing.isEmpty() ? QChar() : existing.at(0);
        const bool copyOfSource = kindOfExisting == u'=';
        QString made_by;
        // made_by is the picture the older thumbnail's mark names.
        if (kindOfExisting == u'~')
            made_by = f.src + u'/' + source;
        else if (kindOfExisting == u'&')
            made_by = f.target + u'/' + source;
        else if (kindOfExisting == u'!')
            made_by = f.src + QStringLiteral("/other.gif");
        else if (kindOfExisting == u'@' || kindOfExisting == u'*')
            made_by = f.src + QStringLiteral("/old/") + source;
        else if (kindOfExisting == u'$')
            made_by = f.src + QStringLiteral("/before.gif");
        else if (kindOfExisting == u'%' || kindOfExisting == u'^')
            made_by = f.src + u'/' + source;
        else if (kindOfExisting == u'?')
            made_by = QStringLiteral("./src/") + source;
        const QString workingFolder = QDir::currentPath();
        // The guard restores the working folder on every exit, a failing check included.
        const auto backHome = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
        // The test folder becomes the working folder, so "./src/<source>" in the '?' mark reaches
        // the real source.
        QVERIFY(QDir::setCurrent(f.program.folder()));
        // The code character is dropped, leaving the folder and name for resolve.
        if (copyOfSource || !made_by.isEmpty())
            existing.remove(0, 1);
        settings().thumb_style = ThumbStyle(style);
        settings().prefix_thumbnail_file = prefix;
        // An empty source still gives a path, src/gone.gif, that is never written.
        const QString path = f.src + u'/' + (source.isEmpty() ? QStringLiteral("gone.gif") : source);
        // An empty QSize is invalid, which selects text bytes instead of a picture.
        if (!source.isEmpty() && pixels.isValid())
            makePicture(path, pixels);
        else if (!source.isEmpty())
            f.program.write(QStringLiteral("src/") + source, "not a picture");
        // A name listed from the disk with bytes that are not UTF-8 holds U+FFFD in their place.
        // The temporary folder cannot remove names it cannot spell.
        QByteArray raw;
        // Runs last, removing the file by its raw name, which the temporary folder's cleanup
        // cannot spell.
        const auto removeRaw = qScopeGuard([&] {
            if (!raw.isEmpty())
                ::unlink(raw.constData());
        });
        if (path.contains(QChar::ReplacementCharacter)) {
            // The three UTF-8 bytes of U+FFFD become the single byte 0xFF, a name that is not
            // valid UTF-8.
            raw = QFile::encodeName(path).replace("\xEF\xBF\xBD", "\xFF");
            QCOMPARE(::rename(QFile::encodeName(path).constData(), raw.constData()), 0);
        }
        const QByteArray sourceBytes = bytesOf(path);
        const QString older = f.resolve(existing);
        // With '=' the older file is a copy of the source; otherwise plain bytes unless a helper
        // below writes a thumbnail.
        QByteArray olderBytes = copyOfSource ? sourceBytes : QByteArray("older");
        // The copy a page run made of the source, and the other picture, stay for the check.
        if (kindOfExisting == u'&')
            QVERIFY(QFile::copy(path, made_by));
        if (kindOfExisting == u'!')
            makePicture(made_by, QSize(300, 300), Qt::yellow);
        // Dated in the past, so that any rewrite shows in its time.
        const QDateTime olderTime(QDate(2001, 2, 3), QTime(4, 5, 6));
        if (!existing.isEmpty()) {
            if (kindOfExisting == u'@' || kindOfExisting == u'$') {
                // Made where the picture lay then; moved since, its dates kept.
                QVERIFY(QDir().mkpath(QFileInfo(made_by).path()));
                // The picture lies at made_by while its thumbnail is made, so the mark names that
                // place; then it moves back.
                QVERIFY(QFile::rename(path, made_by));
                makeThumbnailOf(older, made_by);
                QVERIFY(QFile::rename(made_by, path));
                // For '@', src/old must be empty and removable, so no trace of the old place
                // remains; for '$' the picture was only renamed within src.
                QVERIFY(QDir().rmdir(f.src + QStringLiteral("/old")) || kindOfExisting == u'$');
            } else if (kindOfExisting == u'^' || kindOfExisting == u'*' || kindOfExisting == u'?') {
                makeEarlierThumbnailOf(older, made_by);
            } else if (!made_by.isEmpty()) {
                makeThumbnailOf(older, made_by);
                if (kindOfExisting == u'%')
                    editKeepingComments(older);
            } else
                f.program.write(QDir(f.program.folder()).relativeFilePath(older), olderBytes);
            // Read back, since the helpers wrote the file's bytes.
            olderBytes = bytesOf(older);
            QFile file(older);
            // setFileTime needs an open file; the date makes any rewrite show in the modification
            // time.
            QVERIFY(file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(olderTime, QFileDevice::FileModificationTime));
        }
        // The record is keyed by the full source path and names the resolved file.
        if (!recorded.isEmpty())
            settingsFile().put(QStringLiteral("Thumbnails (vi)"), path, f.resolve(recorded));
        // Every file in both folders before the conversion, for the check when nothing should be
        // written.
        const QStringList before = filesIn(f.src) + filesIn(f.target);

        // Options: the target folder, whether to write beside the source, and whether to copy
        // small pictures.
        const ConversionResult r = create_jpeg(path, kind, {f.target, besideSource, copySmall});

        QCOMPARE(r.outcome, outcome);
        const QString expectedOutput = f.resolve(output);
        QCOMPARE(r.output, expectedOutput);
        // What the user is told names the file that stood in the way.
        const bool tellsWhy =
            outcome == ConversionResult::Failed || outcome == ConversionResult::Occupied;
        QCOMPARE(r.error.isEmpty(), !tellsWhy);
        if (outcome == ConversionResult::Failed && told.isEmpty())
            QVERIFY2(r.error.contains(path), qPrintable(r.error));
        if (outcome == ConversionResult::Failed && !told.isEmpty())
            QCOMPARE(r.error, told);
        // Every Occupied message is the output's path and a reason; the table writes "(src/", put
        // here as the full src folder.
        if (outcome == ConversionResult::Occupied)
            QCOMPARE(r.error, expectedOutput + (told.isEmpty() ? QStringLiteral(" is already there and is not a "
                                                                               "thumbnail this program made, so "
                                                                               "it was left as it is.")
                                                               : QString(told).replace(QStringLiteral("(src/"),
                                                                                       u'(' + f.src + u'/')));
        // The source is never changed, whatever the outcome.
        QCOMPARE(bytesOf(path), sourceBytes);
        const bool thumbnailMade = outcome == ConversionResult::Made && kind == ConversionKind::Thumbnail;
        // Only a made thumbnail records its output; otherwise any record given beforehand must
        // stay as it was, and JPEG copies record nothing.
        QCOMPARE(recordOf(path), thumbnailMade || !recorded.isEmpty()
                                     ? f.resolve(thumbnailMade ? output : recorded)
                                     : QString());
        // The '=' row reports a size for a file that was already there, so it counts as not
        // written.
        const bool written = made.isValid() && !copyOfSource;
        if (made.isValid()) {
            QCOMPARE(QImageReader(expectedOutput).size(), made);
            // A copied small picture is byte for byte the source; everything else must be JPEG by
            // its content.
            if (outcome == ConversionResult::CopiedSmall)
                QCOMPARE(bytesOf(expectedOutput), sourceBytes);
            else
                QCOMPARE(QImageReader(expectedOutput).format(), QByteArray("jpeg"));
        }
        // A JPEG copy, made row by row where the picture allows, is the file the whole picture gives.
        if (written && kind == ConversionKind::Jpeg && style == 0) {
            platform::ImageControl whole;
            QVERIFY(whole.setFileName(path));
            // The engine gets the same thumbnail settings a conversion uses, so quality and the
            // rest match.
            apply_thumbnail_settings(whole, thumbnail_recipe());
            const QString wholeFile = f.program.folder() + QStringLiteral("/whole.jpg");
            QVERIFY(whole.saveAsJpeg(wholeFile, platform::Flush::ToCache));
            QCOMPARE(bytesOf(expectedOutput), bytesOf(wholeFile));
            QVERIFY(QFile::remove(wholeFile));
        }
        // Nothing written means no file added or removed in either folder.
        if (!written)
            QCOMPARE(filesIn(f.src) + filesIn(f.target), before);
        if (!existing.isEmpty() && !written) {
            // The older file keeps both its bytes and its past date.
            QCOMPARE(bytesOf(older), olderBytes);
            QCOMPARE(QFileInfo(older).lastModified(), olderTime);
        }
    }

    void registersEachTargetDirectoryOnce_data()
    {
        // The list holds dir1, dir2 and so on in order; an empty entry leaves that key out.
        QTest::addColumn<QStringList>("stored"); // dir1, dir2, ...; "" leaves a key out
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QStringList>("expected"); // dir1 ... dir6 afterwards
        QTest::addRow("the first directory is dir1")
            << QStringList{} << "/p/web" << QStringList{"/p/web", "", "", "", "", ""};
        QTest::addRow("a registered directory is not entered again")
            << QStringList{"/p/a", "/p/web"} << "/p/web" << QStringList{"/p/a", "/p/web", "", "", "", ""};
        // With dir3 missing, /p/web under dir5 is not found, and is written as dir3; dir5 is left
        // as it was.
        QTest::addRow("with dir3 missing, a directory under dir5 is written again as dir3")
            << QStringList{"/p/a", "/p/b", "", "", "/p/web"} << "/p/web"
            << QStringList{"/p/a", "/p/b", "/p/web", "", "/p/web", ""};
        // The check is by exact spelling, so "/p/Web" does not match "/p/web".
        QTest::addRow("a directory spelt in other letter case is registered again")
            << QStringList{"/p/Web"} << "/p/web" << QStringList{"/p/Web", "/p/web", "", "", "", ""};
    }
    void registersEachTargetDirectoryOnce()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, dir);
        QFETCH(QStringList, expected);
        Folders f;
        const QString section = QStringLiteral("Thumbnail Directories");
        platform::ProfileFile& ini = settingsFile();
        for (qsizetype i = 0; i < stored.size(); ++i)
            if (!stored.at(i).isEmpty())
                ini.put(section, QStringLiteral("dir%1").arg(i + 1), stored.at(i));

        register_thumbnail_directory(dir);

        // Dropping the cached profiles proves the keys reached the file.
        platform::resetProfiles(); // read back from the file itself
        QStringList keys;
        for (int n = 1; n <= 6; ++n)
            keys.append(settingsFile().get(section, QStringLiteral("dir%1").arg(n)));
        QCOMPARE(keys, expected);
        QStringList listed;
        // The expected list stops at the first empty key, which is how thumbnail_directories is
        // expected to read them.
        for (const QString& d : expected) {
            if (d.isEmpty())
                break;
            listed.append(d);
        }
        QCOMPARE(thumbnail_directories(), listed);
    }

    void failedWritesAreToldAndRecordNothing_data()
    {
        QTest::addColumn<ConversionKind>("kind");
        QTest::addColumn<QSize>("pixels");
        // diskFull caps file sizes at 1000 bytes; otherwise the settings file is moved where it
        // cannot be written.
        QTest::addColumn<bool>("diskFull");  // else the settings file cannot be written
        QTest::addColumn<QString>("output"); // in the target folder
        QTest::addColumn<bool>("outputLeft"); // the output file is there afterwards
        const auto T = ConversionKind::Thumbnail;
        QTest::addRow("a thumbnail that does not fit on the disk keeps the older one")
            << T << QSize(400, 300) << true << "tn_photo.jpg" << false;
        // A 90 x 90 picture is within the size, so it is copied; the noisy copy alone outgrows the
        // cap.
        QTest::addRow("the copy of a small picture is checked too") << T << QSize(90, 90) << true << "photo.png" << false;
        // The thumbnail is written, but its record cannot be saved.
        QTest::addRow("a thumbnail whose record cannot be saved is told")
            << T << QSize(400, 300) << false << "tn_photo.jpg" << true;
        QTest::addRow("a JPEG copy written row by row that does not fit on the disk leaves no file")
            << ConversionKind::Jpeg << QSize(400, 300) << true << "photo.jpg" << false;
    }

    void failedWritesAreToldAndRecordNothing()
    {
        QFETCH(ConversionKind, kind);
        QFETCH(QSize, pixels);
        QFETCH(bool, diskFull);
        QFETCH(QString, output);
        QFETCH(bool, outputLeft);
        Folders f;
        const QString source = f.src + QStringLiteral("/photo.png");
        // Noisy pixels make every output far larger than the 1000-byte cap.
        makePicture(source, pixels, Qt::red, true);
        const QString target = f.target + u'/' + output;
        // The older file is one this program made from this picture, so it may
        // be replaced; a JPEG copy is made only where none is.
        const bool older = diskFull && kind == ConversionKind::Thumbnail;
        if (older) {
            makeThumbnailOf(target, source);
        } else if (!diskFull) {
            // A folder that does not exist, so saving the record fails.
            program().ini_file_path = f.program.path(QStringLiteral("no such folder/mosaik.ini"));
        }
        // Empty when no older file was made, so the check below also means "no file".
        const QByteArray olderBytes = bytesOf(target);
        ConversionResult r;
        {
            // The cap is set only for the full-disk rows and ends with the block, before the
            // checks.
            std::optional<FileSizeLimit> limit;
            if (diskFull)
                limit.emplace(1000);
            r = create_jpeg(source, kind, {f.target, false, true});
        }

        QCOMPARE(r.outcome, ConversionResult::Failed);
        // The error names the target and gives a reason beyond that: more than 20 characters
        // longer than the path.
        QVERIFY2(r.error.contains(target) && r.error.size() > target.size() + 20, qPrintable(r.error));
        // 400 x 300 at a longer side of 104 gives 300 * 104 / 400 = 78, so 104 x 78.
        if (outputLeft)
            QCOMPARE(QImageReader(target).size(), QSize(104, 78));
        else
            QCOMPARE(bytesOf(target), olderBytes);
        // Only the older thumbnail, or the written one, may lie in the target afterwards.
        QCOMPARE(filesIn(f.target), outputLeft || older ? QStringList{output} : QStringList());
        // Nothing was recorded, so no settings file was written.
        QVERIFY(!QFile::exists(program().ini_file_path));
    }

    void convertsAListAsOneThreadWould_data()
    {
        QTest::addColumn<ConversionKind>("kind");
        // Outcomes stored as int, one per path, in list order.
        QTest::addColumn<QList<int>>("outcomes");  // per path
        // Record keys expected in the order the settings file holds them.
        QTest::addColumn<QStringList>("recorded"); // record keys in file order
        QTest::addColumn<QColor>("sharedColour");  // of the output a.png and a.gif share
        QTest::addColumn<QSize>("targetE");        // target/e.png afterwards
        // Paths: src/a.png (red), src/a.gif (blue, the same output names as a.png), notes.txt
        // (not wanted), src/e.png (small), target/e.png (large, another picture of the name
        // src/e.png's copy would take), src/gone.png (missing), src/z.png, src/z.png again.
        using R = ConversionResult;
        // a.png makes tn_a.jpg, so a.gif's thumbnail of that name is one made from another
        // picture. e.png's small copy would land on the yellow target/e.png. target/e.png itself
        // is made a thumbnail, and z.png listed twice replaces its own.
        QTest::addRow(
            "thumbnails: the first of two sources of one name makes it; no copy lands on another "
            "picture; a source listed again replaces its own")
            << ConversionKind::Thumbnail
            << QList<int>{R::Made, R::Occupied,      R::Skipped, R::Occupied,
                          R::Made, R::SourceMissing, R::Made,    R::Made}
            << QStringList{"src/a.png", "target/e.png", "src/z.png"} << QColor(Qt::red)
            << QSize(400, 300);
        // a.png makes a.jpg, which a.gif then finds. src/e.png makes target/e.jpg, which
        // target/e.png then finds, and z.png's second listing finds its first.
        QTest::addRow(
            "JPEG copies: the first of two sources of one name makes it, the second leaves it")
            << ConversionKind::Jpeg
            << QList<int>{R::Made,          R::AlreadyExists, R::Skipped, R::Made,
                          R::AlreadyExists, R::SourceMissing, R::Made,    R::AlreadyExists}
            << QStringList{} << QColor(Qt::red) << QSize(400, 300);
    }
    void convertsAListAsOneThreadWould()
    {
        QFETCH(ConversionKind, kind);
        QFETCH(QList<int>, outcomes);
        QFETCH(QStringList, recorded);
        QFETCH(QColor, sharedColour);
        QFETCH(QSize, targetE);
        Folders f;
        makePicture(f.src + QStringLiteral("/a.png"), QSize(400, 300), Qt::red);
        makePicture(f.src + QStringLiteral("/a.gif"), QSize(400, 300), Qt::blue);
        makePicture(f.src + QStringLiteral("/e.png"), QSize(50, 50), Qt::green);
        makePicture(f.target + QStringLiteral("/e.png"), QSize(400, 300), Qt::yellow);
        makePicture(f.src + QStringLiteral("/z.png"), QSize(400, 300), Qt::gray);
        f.program.write(QStringLiteral("src/notes.txt"), "text");
        QStringList paths;
        for (const char* name : {"src/a.png", "src/a.gif", "src/notes.txt", "src/e.png",
                                 "target/e.png", "src/gone.png", "src/z.png", "src/z.png"})
            paths.append(f.resolve(QString::fromLatin1(name)));

        QList<qsizetype> doneOrder;
        QList<ConversionResult> told;
        // The filter makes notes.txt unwanted.
        const QList<ConversionResult> results = convert_list(
            paths, kind, {f.target, false, true}, [](const QString& p) { return !p.endsWith(QLatin1String(".txt")); },
            [&](qsizetype index, const ConversionResult& r) {
                QVERIFY(QThread::currentThread() == qApp->thread());
                // Told once its record is in the file.
                if (r.outcome == ConversionResult::Made && kind == ConversionKind::Thumbnail)
                    QCOMPARE(recordOf(paths.at(index)), r.output);
                doneOrder.append(index);
                told.append(r);
            });

        // One result for each path, skipped ones included.
        QCOMPARE(results.size(), paths.size());
        QList<int> got;
        QList<qsizetype> wantedIndexes;
        for (qsizetype i = 0; i < results.size(); ++i) {
            got.append(results.at(i).outcome);
            if (results.at(i).outcome != ConversionResult::Skipped) {
                wantedIndexes.append(i);
                // Skipped paths get no report; the reports follow the wanted paths one for one.
                QCOMPARE(told.at(wantedIndexes.size() - 1).output, results.at(i).output);
            }
        }
        QCOMPARE(got, outcomes);
        // Reports come in list order, as if one thread converted the list.
        QCOMPARE(doneOrder, wantedIndexes);

        QStringList expectedKeys;
        for (const QString& name : recorded)
            expectedKeys.append(f.resolve(name));
        platform::resetProfiles();
        // Read back from the file; z.png's key appears once although it was made twice.
        QCOMPARE(settingsFile().keys(QStringLiteral("Thumbnails (vi)")), expectedKeys);

        const QString shared = results.at(0).output;
        // a.png and a.gif share one output name.
        QCOMPARE(results.at(1).output, shared);
        const QImage made(shared);
        QVERIFY(!made.isNull());
        const QColor centre = made.pixelColor(made.width() / 2, made.height() / 2);
        // The centre must be red, within 8 on red and blue, so the file is a.png's and not
        // a.gif's.
        QVERIFY2(qAbs(centre.red() - sharedColour.red()) < 8 && qAbs(centre.blue() - sharedColour.blue()) < 8,
                 qPrintable(centre.name()));
        // The large target/e.png keeps its 400 x 300 size in both kinds.
        QCOMPARE(QImageReader(f.target + QStringLiteral("/e.png")).size(), targetE);
    }
};

QTEST_MAIN(TestImageConversion)
#include "tst_imageconversion.moc"
