/*
 * Tests ImageControl, which loads a picture file, keeps its natural size together with the
 * possibly reduced picture it holds, and writes what it shows as a JPEG. That JPEG uses the
 * quality, smoothing, optimise, output mode and background colour set on the control. The helpers
 * in the anonymous namespace build pictures in memory and assemble whole or damaged PNG, JPEG,
 * GIF, BMP and TIFF bytes. Each test writes these into a temporary folder that init() makes fresh,
 * then loads them through setFileName, loadForDisplay with showLoaded, or RowPicture. The checks
 * cover natural, shown and held sizes, control width and height at 15 units a pixel, the exact
 * refusal messages for damaged files, row-by-row output against whole-frame output byte for byte,
 * and the colorFromWin and winFromColor conversions.
 */
#include "platform/imagecontrol.h"
#include "platform/rowconversion.h"
#include "platform/wincolor.h"

#include "testpictures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using mosaicon::platform::colorFromWin;
using mosaicon::platform::FitMode;
using mosaicon::platform::ImageControl;
using mosaicon::platform::JpegSettings;
using mosaicon::platform::LoadedPicture;
using mosaicon::platform::RowPicture;
using mosaicon::platform::winFromColor;

namespace {

// Opaque red and blue: compared exactly where a PNG keeps them and within a margin where JPEG
// coding shifts them.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// Format_RGB32 has no alpha, so pictures built from it have no transparent pixels.
QImage solid(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Left half red, right half blue, so that orientation shows.
QImage halves(int w, int h)
{
    // Starts all blue and paints columns 0 to w/2 - 1 red; for an odd width the middle column
    // stays blue, so w = 5 gives red columns 0 and 1 only.
    QImage image = solid(w, h, Blue);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.setPixel(x, y, Red);
    return image;
}

QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // Seed 7 makes every run build the same pixels; OR-ing with 0xFF000000 sets the alpha byte, so
    // each pixel is opaque.
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

// On failure, QVERIFY and QCOMPARE return only from this helper: the test is marked failed, but
// its caller goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty bytes, which is why
// rowByRowWritesTheWholeFramesBytes checks that whole.jpg is not empty before comparing.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A JPEG whose pixels are stored 40x20 with an EXIF orientation of 6 (turn 90
// degrees clockwise to view): a minimal APP1 segment right after SOI.
QByteArray jpegWithOrientation6(const QImage& stored)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "jpeg", 95);
    const QByteArray tiff = QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8)  // header, IFD at 8
                            + QByteArray("\x00\x01", 2)                   // one entry
                            + QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12)
                            + QByteArray("\x00\x00\x00\x00", 4); // no next IFD
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    // A segment length counts its own two bytes but not the marker. The TIFF part is 8 + 2 + 12 +
    // 4 = 26 bytes and the payload 6 + 26 = 32, so length is 34.
    const int length = int(payload.size()) + 2;
    QByteArray app1("\xFF\xE1", 2);
    // High byte first, then low, as the length field is big-endian.
    app1.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    // Offset 2 is just after the SOI bytes Qt wrote, so this APP1 comes before every segment Qt
    // wrote itself.
    jpeg.insert(2, app1);
    return jpeg;
}

// A photo-like picture: smooth gradients with grain, so that every setting
// shows in the encoded bytes.
QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each channel is a ramp plus the same grain of 0 to 23, taken modulo 256, so near x =
            // w - 1 the red ramp plus grain can wrap back to a low value.
            const int grain = int(random.bounded(24));
            image.setPixel(x, y, qRgb((x * 255 / w + grain) % 256, (y * 255 / h + grain) % 256, (x + y + grain) % 256));
        }
    return image;
}

// The bytes Qt's writer makes of that picture in that format.
QByteArray written(const QImage& image, const char* format, bool progressive = false)
{
    // Unlike encoded(), which saves at 95, this fixes quality at 90 and can turn on progressive
    // scan writing; it makes the sources of the row-by-row rows.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A 2x1 GIF of two frames: all red, then all blue.
QByteArray animatedGif()
{
    // Built from fixed byte pieces. loads() first checks that QImageReader counts two images here,
    // so the first-frame row really has a second frame to ignore.
    return QByteArray("GIF89a\x02\x00\x01\x00\x80\x00\x00", 13)
           + QByteArray("\xFF\x00\x00\x00\x00\xFF", 6)
           + QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19)
           + QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8)
           + QByteArray("\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10)
           + QByteArray("\x02\x02\x04\x0A\x00", 5)
           + QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8)
           + QByteArray("\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10)
           + QByteArray("\x02\x02\x4C\x0A\x00", 5) + QByteArray("\x3B", 1);
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95 for every format; the damaging helpers start from these bytes.
    image.save(&buffer, format, 95);
    return bytes;
}

quint32 crc32(const QByteArray& bytes)
{
    // Works one bit at a time. Each byte is XORed into the low end; for each of its 8 bits the
    // register shifts right and is XORed with the constant when the bit shifted out was 1. 0u -
    // (crc & 1u) is 0 or all ones, which makes that mask without a branch. The register starts at
    // all ones and the result is its complement.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    // Most significant byte first; only the low 8 * bytes bits survive, so bigEndian(0x12345, 2)
    // gives 0x23 0x45, and a 2-byte length holds at most 0xFFFF.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
    return out;
}

// A small PNG with a tEXt chunk right after IHDR whose length field says
// `declared`, whatever the data that follows.
QByteArray pngWithTextChunk(quint32 declared)
{
    QByteArray png = encoded(solid(8, 8, Red), "png");
    // The 8 signature bytes, then IHDR's 13 data bytes inside its 12 bytes of length, type and
    // CRC: 33 is where the next chunk starts.
    const int afterHeader = 8 + 12 + 13;
    // 4 length bytes, the 11 of "tEXtComment" and 5 zeros make 20 inserted bytes. After the type
    // come 12 data bytes and no CRC of its own, so only the declared length decides where a reader
    // thinks the chunk ends.
    png.insert(afterHeader, bigEndian(declared, 4) + "tEXtComment" + QByteArray(5, '\0'));
    return png;
}

// A small PNG whose header states that size, its check sum mended so that
// only its image data is wrong.
QByteArray pngStating(quint32 width, quint32 height)
{
    QByteArray png = encoded(solid(8, 8, Red), "png");
    // Bytes 16 to 23 hold IHDR's width and height. Its CRC covers the 4 type bytes and 13 data
    // bytes from byte 12 and sits at 29; it is recomputed so the header passes its check.
    png.replace(16, 8, bigEndian(width, 4) + bigEndian(height, 4));
    png.replace(29, 4, bigEndian(crc32(png.mid(12, 17)), 4));
    return png;
}

// A small JPEG with an APP1 segment right after SOI whose length field says
// `declared`.
QByteArray jpegWithSegment(quint32 declared)
{
    QByteArray jpeg = encoded(solid(8, 8, Red), "jpeg");
    // "Exif" follows whatever the length says: with 0 or 1 the length is smaller than its own two
    // bytes, and with 0xFFFF it runs past an 8x8 JPEG.
    jpeg.insert(2, QByteArray("\xFF\xE1", 2) + bigEndian(declared, 2) + "Exif");
    return jpeg;
}

QImage withText(QImage image)
{
    // Two keys, so a PNG written from this picture holds more than one text entry, as the "several
    // text chunks" row needs.
    image.setText(QStringLiteral("Title"), QStringLiteral("Harbour at dusk"));
    image.setText(QStringLiteral("Author"), QStringLiteral("A. Painter"));
    return image;
}

QSize savedSize(const QString& path)
{
    // Forcing the jpeg format makes a file that is not a JPEG give an invalid size, so the
    // comparison fails.
    QImageReader reader(path, QByteArrayLiteral("jpeg"));
    return reader.size();
}

// A BMP of 8-bit run-length-coded data with a two-colour table.
QByteArray runLengthBmp(quint32 width, quint32 height, const QByteArray& data)
{
    // The info block is 4+4+4+2+2+4+4+8+4+4 = 40 bytes, so the data starts at 14 + 40 + 8 = 62.
    // The file-size field is 62 plus the data length, for example 70 for the 8-byte data used
    // below.
    const QByteArray info = littleEndian(40, 4) + littleEndian(width, 4) + littleEndian(height, 4) +
                            littleEndian(1, 2) + littleEndian(8, 2) + littleEndian(1, 4) +
                            littleEndian(quint32(data.size()), 4) + QByteArray(8, '\0') +
                            littleEndian(2, 4) + littleEndian(0, 4);
    const QByteArray colours("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    const quint32 offset = quint32(14 + info.size() + colours.size());
    return QByteArray("BM") + littleEndian(offset + quint32(data.size()), 4) + littleEndian(0, 4) +
           littleEndian(offset, 4) + info + colours + data;
}

// A big-endian TIFF of 8-bit RGB pixels in one uncompressed strip of that
// many bytes; its three sample sizes are stored after the directory.
QByteArray rgbTiff(quint32 width, quint32 height, quint32 stripBytes)
{
    // Same byte order as bigEndian() above, kept local to this function.
    const auto big = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = bytes - 1; i >= 0; --i)
            out.append(char((value >> (8 * i)) & 0xFF));
        return out;
    };
    const auto entry = [&big](quint32 tag, quint32 type, quint32 count, quint32 value) {
        // A single short sits in the first two bytes of the value.
        const QByteArray field = type == 3 && count == 1 ? big(value, 2) + big(0, 2) : big(value, 4);
        // Every entry is 12 bytes: tag 2, type 2, count 4 and a 4-byte field.
        return big(tag, 2) + big(type, 2) + big(count, 4) + field;
    };
    // The 8-byte header, a 2-byte entry count, eight 12-byte entries and a 4-byte zero end the
    // directory at 110, where the three sample sizes go; their 6 bytes put the strip at 116.
    const quint32 bitsAt = 8 + 2 + 8 * 12 + 4;
    const quint32 strip = bitsAt + 6;
    // big(8, 2) is the entry count and must match the eight entry() calls; adding an entry means
    // raising both it and the 8 * 12 in bitsAt.
    const QByteArray directory = big(8, 2) + entry(256, 4, 1, width) + entry(257, 4, 1, height) +
                                 entry(258, 3, 3, bitsAt) + entry(259, 3, 1, 1) + entry(262, 3, 1, 2) +
                                 entry(273, 4, 1, strip) + entry(277, 3, 1, 3) +
                                 entry(279, 4, 1, stripBytes) + big(0, 4);
    // The three big(8, 2) are the sample sizes that the entry valued bitsAt points to; the strip
    // is stripBytes bytes of 0x40, however many the stated size needs.
    return QByteArray("MM\0*", 4) + big(8, 4) + directory + big(8, 2) + big(8, 2) + big(8, 2) +
           QByteArray(int(stripBytes), '\x40');
}

} // namespace

class TestImageControl : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loads_data();
    void loads();
    void loadFailureEmptiesTheControl_data();
    void loadFailureEmptiesTheControl();
    void emptyPathClears();
    void photoOverQtsDefaultMemoryLimitLoads();
    void lengthsPastTheFileAreRefusedBeforeDecoding_data();
    void lengthsPastTheFileAreRefusedBeforeDecoding();

    void sizeLimit_data();
    void sizeLimit();
    void decodedPixelsWeighWhatTheDecoderBuilds_data();
    void decodedPixelsWeighWhatTheDecoderBuilds();
    void raisingTheLimitRereadsTheFile();
    void raisingTheLimitAfterTheFileWentKeepsAPicture();

    void loadForDisplayReadsAtTheShownSize_data();
    void loadForDisplayReadsAtTheShownSize();
    void aPictureLoadedForAWindowIsNeverReadAgainForALimit();

    void savedSizeFollowsFitMode_data();
    void savedSizeFollowsFitMode();
    void lowerQualityWritesASmallerFile();
    void outputModeChoosesBaselineOrProgressive_data();
    void outputModeChoosesBaselineOrProgressive();
    void transparencyIsLaidOnBackColor_data();
    void transparencyIsLaidOnBackColor();
    void smoothingSoftensEdgesInProportion_data();
    void smoothingSoftensEdgesInProportion();
    void rowByRowWritesTheWholeFramesBytes_data();
    void rowByRowWritesTheWholeFramesBytes();
    void smoothingKeepsTheColourProfile();
    void saveWithNothingLoadedWritesNothing();
    void saveFailureKeepsNoFile();
    void aPictureLoadedAfterAnotherCarriesNoneOfItsData_data();
    void aPictureLoadedAfterAnotherCarriesNoneOfItsData();

    void winColors_data();
    void winColors();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QString savePng(const QString& name, const QImage& image)
    {
        const QString file = path(name);
        // Returns an empty string when Qt cannot write the PNG, otherwise the full path to hand to
        // setFileName.
        if (!image.save(file, "png"))
            return {};
        return file;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestImageControl::init()
{
    // QTest calls init() before every test function; replacing m_dir destroys the previous
    // QTemporaryDir, which removes its folder and files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestImageControl::loads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QRgb>("topLeft");
    QTest::addColumn<QRgb>("bottomRight");

    QTest::addRow("a PNG loads at its natural size")
        << "wide.png" << encoded(halves(300, 150), "png") << QSize(300, 150) << Red << Blue;
    QTest::addRow("an upper-case suffix names the format")
        << "WIDE.PNG" << encoded(halves(300, 150), "png") << QSize(300, 150) << Red << Blue;
    // In this row and the next, the suffix disagrees with the content, so the format cannot be
    // chosen by the name.
    QTest::addRow("a BMP named .dib loads by its content")
        << "old.dib" << encoded(halves(64, 32), "bmp") << QSize(64, 32) << Red << Blue;
    QTest::addRow("a JPEG named .gif loads by its content")
        << "photo.gif" << encoded(solid(40, 30, Red), "jpeg") << QSize(40, 30) << Red << Red;
    // Red in both corners because only the first, all-red frame is shown; showing the second would
    // give blue.
    QTest::addRow("an animated GIF shows its first frame")
        << "anim.gif" << animatedGif() << QSize(2, 1) << Red << Red;
    // Stored 40x20 with red on the left. Turning it clockwise puts the left half on top, so the
    // upright picture is 20x40, red at top-left and blue at bottom-right.
    QTest::addRow("an EXIF orientation 6 JPEG is shown upright")
        << "phone.jpg" << jpegWithOrientation6(halves(40, 20)) << QSize(20, 40) << Red << Blue;
}

void TestImageControl::loads()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, natural);
    QFETCH(QRgb, topLeft);
    QFETCH(QRgb, bottomRight);
    writeBytes(path(name), bytes);
    // Guards the input itself: the file must hold two images for the first-frame row to mean
    // anything.
    if (name == "anim.gif")
        QCOMPARE(QImageReader(path(name)).imageCount(), 2);

    ImageControl control;
    QVERIFY2(control.setFileName(path(name)), qPrintable(control.errorString()));
    QCOMPARE(control.fileName(), path(name));
    QVERIFY(control.errorString().isEmpty());
    QCOMPARE(control.imageWidth(), natural.width());
    QCOMPARE(control.imageHeight(), natural.height());
    QCOMPARE(control.picture().size(), natural);
    // Width and height count 15 units a pixel: 300 pixels give 4500.
    QCOMPARE(control.width(), natural.width() * 15.0);
    QCOMPARE(control.height(), natural.height() * 15.0);

    // JPEG is lossy: colours are compared within a margin.
    auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24
               && qAbs(qBlue(a) - qBlue(b)) < 24;
    };
    // The margin of 24 a channel allows for JPEG coding; the PNG, BMP and GIF rows meet their
    // colours well within it.
    const QImage picture = control.picture();
    QVERIFY(near(picture.pixel(0, 0), topLeft));
    QVERIFY(near(picture.pixel(picture.width() - 1, picture.height() - 1), bottomRight));
}

void TestImageControl::loadFailureEmptiesTheControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // as every page tells it; empty: the decoder's words

    // 4096 bytes from seed 11, the same in every run; the PCX row reuses them after its fixed
    // header bytes.
    QByteArray random(4096, '\0');
    QRandomGenerator generator(11);
    for (auto& byte : random)
        byte = char(generator.bounded(256));
    QTest::addRow("random bytes named .jpg")
        << "broken.jpg" << random << "its contents are not a picture";
    // QByteArray() is null, so no file is written; the empty-file row's QByteArray("") is empty
    // but not null, and is written as a zero-byte file.
    QTest::addRow("a missing file") << "missing.png" << QByteArray() << "";
    QTest::addRow("a PCX picture, which Qt cannot decode")
        << "scan.pcx" << QByteArray("\x0A\x05\x01\x08\x00\x00\x00\x00\x0F\x00\x0F\x00", 12)
                             + QByteArray(116, '\0') + random << "";
    QTest::addRow("an empty file") << "empty.png" << QByteArray("") << "the file is empty";
}

void TestImageControl::loadFailureEmptiesTheControl()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    if (!bytes.isNull())
        writeBytes(path(name), bytes);

    ImageControl control;
    // A good picture is loaded first, so the checks below show that a failed load clears what was
    // there, not just that an empty control stays empty.
    QVERIFY(control.setFileName(savePng("before.png", solid(30, 20, Red))));
    QVERIFY(!control.setFileName(path(name)));
    QVERIFY(control.isNull());
    QVERIFY(control.picture().isNull());
    QCOMPARE(control.fileName(), QString());
    QCOMPARE(control.imageWidth(), 0);
    QCOMPARE(control.imageHeight(), 0);
    QVERIFY2(control.errorString().contains(path(name)), qPrintable(control.errorString()));
    // The message must be at least three characters longer than the path, so a bare path, or a
    // path with a short separator, fails.
    QVERIFY(control.errorString().size() > path(name).size() + 2);
    // Rows with an empty reason accept whatever wording the decoder gives.
    if (!reason.isEmpty())
        QCOMPARE(control.errorReason(), reason);
}

void TestImageControl::emptyPathClears()
{
    ImageControl control;
    QVERIFY(control.setFileName(savePng("a.png", solid(30, 20, Red))));
    // An empty path is not a failure: it returns true, clears the picture and leaves no error.
    QVERIFY(control.setFileName(QString()));
    QVERIFY(control.isNull());
    QCOMPARE(control.fileName(), QString());
    QCOMPARE(control.imageWidth(), 0);
    QVERIFY(control.errorString().isEmpty());
}

void TestImageControl::photoOverQtsDefaultMemoryLimitLoads()
{
    // 8200 x 4100 x 4 bytes is over Qt's default limit of 128 MB.
    const QString file = path("big.jpg");
    // 8200 x 4100 x 4 = 134,480,000 bytes, just above 128 x 1024 x 1024 = 134,217,728.
    QVERIFY(solid(8200, 4100, Blue).save(file, "jpeg", 50));
    ImageControl control;
    QVERIFY2(control.setFileName(file), qPrintable(control.errorString()));
    QCOMPARE(control.imageWidth(), 8200);
    QCOMPARE(control.imageHeight(), 4100);
}

void TestImageControl::lengthsPastTheFileAreRefusedBeforeDecoding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QSize>("natural");

    const QString chunkPastEnd = "damaged: a chunk runs past the end of the file";
    const QString segmentPastEnd = "damaged: a segment runs past the end of the file";
    const QString segmentUnder2 = "damaged: a segment declares a length under 2 bytes";
    const QByteArray noisyPng = encoded(noise(64, 64), "png");
    const QByteArray noisyJpeg = encoded(noise(64, 64), "jpeg");

    // 0x7FFFFFF0 stays under 2^31 - 1, so this row meets the past-the-end refusal, not the
    // over-2-GB one that 0xFFFFFFF0 meets.
    QTest::addRow("a PNG whose text chunk claims 2 GB is refused")
        << "bomb.png" << pngWithTextChunk(0x7FFFFFF0u) << chunkPastEnd << QSize();
    // The inserted chunk starts at byte 33 and adds 20 bytes, so with its
    // header and CRC it reaches the end of the file when its data is P - 25.
    const quint32 plainPng = quint32(encoded(solid(8, 8, Red), "png").size());
    // With P - 24 the chunk ends at 33 + 8 + (P - 24) + 4 = P + 21, against a file of P + 20
    // bytes: one byte too long.
    QTest::addRow("a PNG chunk whose CRC ends one byte past the file is refused")
        << "long.png" << pngWithTextChunk(plainPng - 24) << chunkPastEnd << QSize();
    QTest::addRow("a PNG chunk length over 2^31-1 is refused")
        << "huge.png" << pngWithTextChunk(0xFFFFFFF0u)
        << "damaged: a chunk declares a length over 2 GB" << QSize();
    // Same bytes as the first row under a .gif name: the check follows the PNG signature, not the
    // suffix.
    QTest::addRow("a damaged PNG named .gif is known by its signature")
        << "bomb.gif" << pngWithTextChunk(0x7FFFFFF0u) << chunkPastEnd << QSize();
    // Half of a noisy PNG stops inside its image data, whose chunk then runs past the end.
    QTest::addRow("a PNG cut short in its image data is refused")
        << "cut.png" << noisyPng.left(noisyPng.size() / 2) << chunkPastEnd << QSize();
    QTest::addRow("a JPEG segment longer than the file is refused")
        << "long.jpg" << jpegWithSegment(0xFFFF) << segmentPastEnd << QSize();
    QTest::addRow("a JPEG segment length of 1 is refused")
        << "one.jpg" << jpegWithSegment(1) << segmentUnder2 << QSize();
    QTest::addRow("a JPEG segment length of 0 is refused")
        << "zero.jpg" << jpegWithSegment(0) << segmentUnder2 << QSize();
    // Rows with an empty reason must load, and at the given natural size.
    QTest::addRow("a PNG with several text chunks loads")
        << "text.png" << encoded(withText(solid(30, 20, Red)), "png") << QString() << QSize(30, 20);
    // The appended bytes would be refused as a chunk running past the end if chunk reading went on
    // after the end chunk.
    QTest::addRow("bytes after a PNG's end chunk are not read as chunks")
        << "tail.png" << encoded(solid(30, 20, Red), "png") + QByteArray("\x7F\xFF\xFF\xFFtEXt", 8)
        << QString() << QSize(30, 20);
    // Noise gives scan data of arbitrary bytes; read as segment headers, they would give false
    // lengths.
    QTest::addRow("a JPEG's scan data is not read as segments")
        << "noise.jpg" << noisyJpeg << QString() << QSize(64, 64);
    QTest::addRow("a JPEG cut short in its scan data is refused")
        << "cut.jpg" << cutShortJpeg() << "damaged: the picture is cut short" << QSize();
    // indexOf finds that marker pair, and left() keeps every byte before it.
    QTest::addRow("a JPEG cut short before its scan is refused")
        << "head.jpg" << noisyJpeg.left(noisyJpeg.indexOf("\xFF\xDA"))
        << "damaged: the picture is cut short" << QSize();
    QTest::addRow("a JPEG stating 60000 x 60000 pixels in 600 bytes is refused")
        << "huge.jpg" << hugeStatedJpeg()
        << "damaged: its data cannot fill the 60000 x 60000 pixels it states" << QSize();
    QTest::addRow("a PNG stating 60000 x 60000 pixels in 100 bytes is refused")
        << "huge.png" << pngStating(60000, 60000)
        << "damaged: its data cannot fill the 60000 x 60000 pixels it states" << QSize();
    QTest::addRow("a 4000 x 4000 PNG of one colour loads")
        << "plain.png" << encoded(solid(4000, 4000, Red), "png") << QString() << QSize(4000, 4000);
    QTest::addRow("a 4000 x 4000 JPEG of one colour loads")
        << "plain.jpg" << encoded(solid(4000, 4000, Red), "jpeg") << QString() << QSize(4000, 4000);
    // The limit named in this message is 320 MB, not the Qt default of 128 MB that
    // photoOverQtsDefaultMemoryLimitLoads goes past.
    QTest::addRow("a 65500 x 65500 JPEG of 127 bytes read whole is refused as too large")
        << "arith.jpg" << hugeArithmeticJpeg()
        << "too large: reading its 65500 x 65500 pixels would take more than the 320 MB a picture may use"
        << QSize();
    QTest::addRow("a whole GIF loads") << "anim.gif" << animatedGif() << QString() << QSize(2, 1);
    // These two messages serve several GIF, BMP and TIFF rows; each refused file states 15000 x
    // 15000 pixels in tens of bytes.
    const QString cutShort = "damaged: the picture is cut short";
    const QString cannotFill15000 = "damaged: its data cannot fill the 15000 x 15000 pixels it states";
    QTest::addRow("a GIF stating 15000 x 15000 pixels in 37 bytes is refused")
        << "huge.gif" << hugeStatedGif() << cannotFill15000 << QSize();
    QTest::addRow("a GIF without its trailer is refused")
        << "end.gif" << trailerlessGif() << cutShort << QSize();
    QTest::addRow("a GIF cut short in its image data is refused")
        << "cut.gif" << cutShortGif() << cutShort << QSize();
    QTest::addRow("a whole BMP loads") << "noise.bmp" << noisyBmp() << QString() << QSize(64, 64);
    QTest::addRow("a BMP cut short in its rows is refused")
        << "cut.bmp" << cutShortBmp() << cutShort << QSize();
    QTest::addRow("a BMP stating 15000 x 15000 pixels in 118 bytes is refused")
        << "huge.bmp" << hugeStatedBmp() << cannotFill15000 << QSize();
    // Four red pixels, the end of the row, four blue, the end of the picture.
    QTest::addRow("a whole run-length-coded BMP loads")
        << "rle.bmp" << runLengthBmp(4, 2, QByteArray("\x04\x00\x00\x00\x04\x01\x00\x01", 8))
        << QString() << QSize(4, 2);
    QTest::addRow("a run-length-coded BMP that ends at once, stating 15000 x 15000 pixels, is refused")
        << "rle.bmp" << runLengthBmp(15000, 15000, QByteArray("\x00\x01", 2)) << cannotFill15000
        << QSize();
    QTest::addRow("a TIFF stating 15000 x 15000 pixels in one strip of 20 bytes is refused")
        << "huge.tif" << hugeStatedTiff() << cannotFill15000 << QSize();
    // 100 x 99 x 3 = 29,700 bytes, one 300-byte row short of the 30,000 that 100 x 100 RGB pixels
    // need.
    QTest::addRow("an RGB TIFF whose uncompressed strip lacks a row is refused")
        << "short.tif" << rgbTiff(100, 100, 100 * 99 * 3)
        << "damaged: its data cannot fill the 100 x 100 pixels it states" << QSize();
    QTest::addRow("a TIFF whose strip runs past the end is refused")
        << "cut.tif" << hugeStatedTiff(true) << cutShort << QSize();
}

void TestImageControl::lengthsPastTheFileAreRefusedBeforeDecoding()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(QSize, natural);
    writeBytes(path(name), bytes);

    ImageControl control;
    const bool loaded = control.setFileName(path(name));
    if (reason.isEmpty()) {
        QVERIFY2(loaded, qPrintable(control.errorString()));
        QCOMPARE(QSize(control.imageWidth(), control.imageHeight()), natural);
        return;
    }
    QVERIFY(!loaded);
    QVERIFY(control.isNull());
    // The whole message, "Cannot load <path>: <reason>", is compared exactly.
    QCOMPARE(control.errorString(), QStringLiteral("Cannot load %1: %2").arg(path(name), reason));
    // Nor is it converted row by row: the whole-frame decoder tells it.
    QVERIFY(!RowPicture().open(path(name)));
}

void TestImageControl::sizeLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("limitFirst");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("shown");

    // The braces end each QBuffer's scope before its bytes are used below.
    QByteArray wideJpeg;
    {
        QBuffer buffer(&wideJpeg);
        buffer.open(QIODevice::WriteOnly);
        halves(1000, 500).save(&buffer, "jpeg", 90);
    }
    QByteArray tallPng;
    {
        QBuffer buffer(&tallPng);
        buffer.open(QIODevice::WriteOnly);
        halves(500, 1000).save(&buffer, "png");
    }
    const QByteArray turned = jpegWithOrientation6(halves(40, 20));

    // 1000 x 500 with its long side limited to 104 gives 104 x 52; the next row sets the same
    // limit after loading and must agree.
    QTest::addRow("limit 104 set before loading a 1000x500 JPEG")
        << "wide.jpg" << wideJpeg << true << 104 << QSize(1000, 500) << QSize(104, 52);
    QTest::addRow("limit 104 set after loading a 1000x500 JPEG")
        << "wide.jpg" << wideJpeg << false << 104 << QSize(1000, 500) << QSize(104, 52);
    // 500 x 333 / 1000 = 166.5, rounded to 167, while the width is exactly 333.
    QTest::addRow("a limit between the decoder's scales is met exactly")
        << "wide.jpg" << wideJpeg << true << 333 << QSize(1000, 500) << QSize(333, 167);
    QTest::addRow("a limit larger than the picture does not enlarge it")
        << "wide.jpg" << wideJpeg << true << 2000 << QSize(1000, 500) << QSize(1000, 500);
    QTest::addRow("a limit equal to the long side keeps the size")
        << "wide.jpg" << wideJpeg << true << 1000 << QSize(1000, 500) << QSize(1000, 500);
    QTest::addRow("limit 0 is the natural size")
        << "wide.jpg" << wideJpeg << true << 0 << QSize(1000, 500) << QSize(1000, 500);
    // Here the height is the long side: 1000 becomes 104 and 500 becomes 52.
    QTest::addRow("a portrait PNG fits by its height")
        << "tall.png" << tallPng << true << 104 << QSize(500, 1000) << QSize(52, 104);
    // The limit applies to the upright 20 x 40, so 40 becomes 10 and 20 becomes 5.
    QTest::addRow("an EXIF-turned JPEG is limited upright")
        << "phone.jpg" << turned << true << 10 << QSize(20, 40) << QSize(5, 10);
}

void TestImageControl::decodedPixelsWeighWhatTheDecoderBuilds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limit");
    QTest::addColumn<qint64>("pixels");

    const QByteArray wide = encoded(halves(1000, 500), "jpeg");
    // A limit of 104 on 1000 x 500 gives 104 x 52, weighed at 208 x 104 = 21,632 pixels.
    QTest::addRow("a JPEG thumbnail is weighed at twice its size a side")
        << "wide.jpg" << wide << 104 << qint64(4 * 104 * 52);
    QTest::addRow("a JPEG at its natural size is weighed whole") << "wide.jpg" << wide << 0 << qint64(1000 * 500);
    // Its decoder cannot go below an eighth a side: 8188 x 8188 grey pixels.
    QTest::addRow("a 65500 x 65500 arithmetic-coded JPEG's thumbnail is weighed at an eighth a side")
        << "arith.jpg" << hugeArithmeticJpeg() << 104 << qint64(8188) * 8188;
}

// What the scheduler weighs a job at, and that the decode it weighed loads.
void TestImageControl::decodedPixelsWeighWhatTheDecoderBuilds()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QFETCH(qint64, pixels);
    writeBytes(path(name), bytes);

    // decodedPixels is called without any control; a control then loads the same file under the
    // same limit, and that load must succeed.
    QCOMPARE(ImageControl::decodedPixels(path(name), limit), pixels);
    ImageControl control;
    control.setSizeLimit(limit);
    QVERIFY2(control.setFileName(path(name)), qPrintable(control.errorString()));
}

void TestImageControl::sizeLimit()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, limitFirst);
    QFETCH(int, limit);
    QFETCH(QSize, natural);
    QFETCH(QSize, shown);
    writeBytes(path(name), bytes);

    ImageControl control;
    // The limit is set before or after loading; the two 104 rows show both orders give the same
    // result.
    if (limitFirst)
        control.setSizeLimit(limit);
    QVERIFY2(control.setFileName(path(name)), qPrintable(control.errorString()));
    if (!limitFirst)
        control.setSizeLimit(limit);

    // imageWidth and imageHeight keep the natural size whatever the limit, while picture(),
    // width() and height() follow the shown size.
    QCOMPARE(control.imageWidth(), natural.width());
    QCOMPARE(control.imageHeight(), natural.height());
    QCOMPARE(control.picture().size(), shown);
    QCOMPARE(control.width(), shown.width() * 15.0);
    QCOMPARE(control.height(), shown.height() * 15.0);
    // Reduced, not cropped: both halves are still there, red on the left or top.
    const QImage picture = control.picture();
    QVERIFY(qRed(picture.pixel(0, 0)) > 200);
    QVERIFY(qBlue(picture.pixel(shown.width() - 1, shown.height() - 1)) > 200);

    // The JPEG written has the shown size, not the natural one.
    QVERIFY(control.saveAsJpeg(path("out.jpg")));
    QCOMPARE(savedSize(path("out.jpg")), shown);
}

void TestImageControl::raisingTheLimitRereadsTheFile()
{
    const QString file = savePng("wide.png", halves(1000, 500));
    ImageControl control;
    control.setSizeLimit(100);
    QVERIFY(control.setFileName(file));
    // Under limit 100 the 1000 x 500 file is held at 100 x 50; setting 0 brings it back to 1000 x
    // 500.
    QCOMPARE(control.picture().size(), QSize(100, 50));
    control.setSizeLimit(0);
    QCOMPARE(control.picture().size(), QSize(1000, 500));
    // Sharp halves prove the picture was decoded again, not blown up from 100x50.
    QCOMPARE(control.picture().pixel(497, 250), Red);
    QCOMPARE(control.picture().pixel(502, 250), Blue);
    QVERIFY(control.errorString().isEmpty());
}

void TestImageControl::raisingTheLimitAfterTheFileWentKeepsAPicture()
{
    const QString file = savePng("wide.png", halves(1000, 500));
    ImageControl control;
    control.setSizeLimit(100);
    QVERIFY(control.setFileName(file));
    QVERIFY(QFile::remove(file));
    // The file is gone, yet the picture still grows to 400 x 200 and fileName is kept; errorString
    // names the file instead of staying empty.
    control.setSizeLimit(400);
    QCOMPARE(control.picture().size(), QSize(400, 200));
    QCOMPARE(control.width(), 400 * 15.0);
    QCOMPARE(control.fileName(), file);
    QVERIFY(control.errorString().contains(file));
}

void TestImageControl::savedSizeFollowsFitMode_data()
{
    QTest::addColumn<FitMode>("mode");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QSize>("saved");

    // 1507 / 15 = 100.47 and 752 / 15 = 50.13, which round to 100 x 50.
    QTest::addRow("fitted to a width saves at the control's size, twips rounded to pixels")
        << FitMode::FittedToWidth << 1507.0 << 752.0 << QSize(100, 50);
    // 900 / 15 = 60 and 1500 / 15 = 100: both sides follow the control, not the picture's 2:1
    // shape.
    QTest::addRow("fitted to a height stretches as to a width")
        << FitMode::FittedToHeight << 900.0 << 1500.0 << QSize(60, 100);
    // 2257.5 / 15 = 150.5 and 7.5 / 15 = 0.5, both rounding up to give 151 x 1.
    QTest::addRow("fitted to a width rounds half a pixel up")
        << FitMode::FittedToWidth << 2257.5 << 7.5 << QSize(151, 1);
    // Under limit 150 the 300 x 150 file shows at 150 x 75, which OwnSize keeps whatever width and
    // height were set.
    QTest::addRow("its own size saves the shown picture whatever the control's size")
        << FitMode::OwnSize << 1507.0 << 752.0 << QSize(150, 75);
}

void TestImageControl::savedSizeFollowsFitMode()
{
    QFETCH(FitMode, mode);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QSize, saved);

    ImageControl control;
    control.setSizeLimit(150);
    QVERIFY(control.setFileName(savePng("wide.png", halves(300, 150))));
    // 150 x 75 shown pixels times 15 give 2250 x 1125 before the new sizes are set.
    QCOMPARE(control.width(), 2250.0);
    QCOMPARE(control.height(), 1125.0);
    control.setWidth(width);
    control.setHeight(height);
    // The mode is set after width and height; picture() then already has the size that is saved.
    control.setFitMode(mode);
    QCOMPARE(control.picture().size(), saved);
    QVERIFY(control.saveAsJpeg(path("out.jpg")));
    QCOMPARE(savedSize(path("out.jpg")), saved);
    // The control keeps the size it was given.
    QCOMPARE(control.width(), width);
}

void TestImageControl::lowerQualityWritesASmallerFile()
{
    ImageControl control;
    // Noise leaves the coder little to compress, so quality shows in the file size; the
    // low-quality file must be under half the size of the high one.
    QVERIFY(control.setFileName(savePng("noise.png", noise(200, 200))));
    control.setJpegQuality(10);
    QVERIFY(control.saveAsJpeg(path("low.jpg")));
    control.setJpegQuality(95);
    QVERIFY(control.saveAsJpeg(path("high.jpg")));
    const qint64 low = QFileInfo(path("low.jpg")).size();
    const qint64 high = QFileInfo(path("high.jpg")).size();
    QVERIFY2(low > 0 && low * 2 < high, qPrintable(QStringLiteral("%1 vs %2").arg(low).arg(high)));
    // The low-quality file must still be recognised as a JPEG by its content.
    QCOMPARE(QImageReader(path("low.jpg")).format(), QByteArray("jpeg"));
}

void TestImageControl::outputModeChoosesBaselineOrProgressive_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("frameMarker");
    QTest::addRow("mode 0 writes a baseline frame") << 0 << QByteArray("\xFF\xC0", 2);
    QTest::addRow("mode 1 writes a progressive frame") << 1 << QByteArray("\xFF\xC2", 2);
    QTest::addRow("any other non-zero mode is progressive too")
        << 2 << QByteArray("\xFF\xC2", 2);
}

void TestImageControl::outputModeChoosesBaselineOrProgressive()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, frameMarker);
    ImageControl control;
    QVERIFY(control.setFileName(savePng("noise.png", noise(64, 64))));
    control.setJpegOutputMode(mode);
    control.setJpegOptimize(true);
    QVERIFY(control.saveAsJpeg(path("out.jpg")));
    const QByteArray bytes = readBytes(path("out.jpg"));
    // The marker is looked for anywhere in the file; the read-back size shows that the file
    // decodes whole.
    QVERIFY(bytes.contains(frameMarker));
    QCOMPARE(QImageReader(path("out.jpg")).read().size(), QSize(64, 64));
}

void TestImageControl::transparencyIsLaidOnBackColor_data()
{
    QTest::addColumn<bool>("setColor");
    QTest::addColumn<quint32>("backColor");
    QTest::addColumn<QRgb>("expected");
    // Colours here use the control's integer order, red in the lowest byte as winColors shows:
    // 0x000000FF is red, 0x00FF0000 is blue.
    QTest::addRow("on red (0x000000FF)") << true << quint32(0x000000FF) << Red;
    // With setColor false the 0 is never passed, so this row checks the default, which is white,
    // not black.
    QTest::addRow("on white by default") << false << quint32(0) << qRgb(255, 255, 255);
    QTest::addRow("on blue (0x00FF0000)") << true << quint32(0x00FF0000) << Blue;
}

void TestImageControl::transparencyIsLaidOnBackColor()
{
    QFETCH(bool, setColor);
    QFETCH(quint32, backColor);
    QFETCH(QRgb, expected);

    // Columns 0 to 29 are fully transparent and 30 to 39 opaque green; (8, 20) lies in the
    // transparent part.
    QImage clear(40, 40, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y)
        for (int x = 30; x < 40; ++x)
            clear.setPixel(x, y, qRgba(0, 255, 0, 255));
    ImageControl control;
    QVERIFY(control.setFileName(savePng("clear.png", clear)));
    if (setColor)
        control.setBackColor(backColor);
    QVERIFY(control.saveAsJpeg(path("out.jpg")));

    const QImage saved(path("out.jpg"));
    QCOMPARE(saved.size(), QSize(40, 40));
    const QRgb under = saved.pixel(8, 20);
    // A margin of 16 a channel allows for JPEG coding of a flat area.
    QVERIFY2(qAbs(qRed(under) - qRed(expected)) < 16 && qAbs(qGreen(under) - qGreen(expected)) < 16
                 && qAbs(qBlue(under) - qBlue(expected)) < 16,
             qPrintable(QColor(under).name()));
    // Opaque pixels stay as they are.
    QVERIFY(qGreen(saved.pixel(36, 20)) > 230);
}

void TestImageControl::smoothingSoftensEdgesInProportion_data()
{
    QTest::addColumn<int>("smoothing");
    QTest::addColumn<int>("besideEdge");
    // The 3x3 blur makes the black column next to white a quarter white (64).
    QTest::addRow("0 leaves the edge sharp") << 0 << 0;
    // The blur's change is weighted by smoothing / 100: 64 x 50 / 100 = 32.
    QTest::addRow("50 blends half the blur in") << 50 << 32;
    QTest::addRow("100 is the full blur") << 100 << 64;
    QTest::addRow("values over 100 count as 100") << 250 << 64;
}

void TestImageControl::smoothingSoftensEdgesInProportion()
{
    QFETCH(int, smoothing);
    QFETCH(int, besideEdge);

    // Columns 0 to 31 are black and 32 to 63 white, so column 31 is the black one beside the edge.
    QImage sharp = solid(64, 64, qRgb(255, 255, 255));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            sharp.setPixel(x, y, qRgb(0, 0, 0));
    ImageControl control;
    QVERIFY(control.setFileName(savePng("sharp.png", sharp)));
    // Quality 100 keeps coding error within the margin of 6, so the change measured comes from
    // smoothing.
    control.setJpegQuality(100);
    control.setJpegSmoothing(smoothing);
    QVERIFY(control.saveAsJpeg(path("out.jpg")));

    const QImage saved = QImage(path("out.jpg")).convertToFormat(QImage::Format_Grayscale8);
    const int edge = qGray(saved.pixel(31, 32));
    QVERIFY2(qAbs(edge - besideEdge) <= 6, qPrintable(QString::number(edge)));
    // Away from the edge nothing changes.
    QVERIFY(qGray(saved.pixel(10, 32)) <= 4);
    QVERIFY(qGray(saved.pixel(50, 32)) >= 251);
    // The picture shown is never smoothed; only the written file is.
    QCOMPARE(control.picture().pixel(31, 32), qRgb(0, 0, 0));
}

void TestImageControl::rowByRowWritesTheWholeFramesBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("smoothing");
    QTest::addColumn<bool>("optimize");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<bool>("streams");

    const QImage colour = photo(203, 301); // neither side a multiple of 8 or 16
    QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    QImage described = colour;
    described.setText(QStringLiteral("Title"), QStringLiteral("A  title"));
    described.setText(QStringLiteral("Author"), QStringLiteral("Someone"));
    described.setColorSpace(QColorSpace::DisplayP3);
    described.setDotsPerMeterX(11811); // 300 dots an inch
    described.setDotsPerMeterY(11811);
    // Each variant changes one thing in the same picture: palette, grey palette, one transparent
    // pixel, or 16 bits a channel.
    QImage palette = colour.convertToFormat(QImage::Format_Indexed8);
    QImage greyPalette = grey.convertToFormat(QImage::Format_Indexed8);
    QImage clear = colour.convertToFormat(QImage::Format_ARGB32);
    // This one transparent pixel is what puts the PNG built from clear among the whole-frame rows.
    clear.setPixel(3, 3, qRgba(0, 0, 0, 0));
    const QImage deep = colour.convertToFormat(QImage::Format_RGBX64);

    const QByteArray jpeg = written(colour, "jpeg");
    // The columns after the file are JPEG quality, smoothing, optimise, progressive output, and
    // whether RowPicture can convert the file at all.
    QTest::addRow("a baseline JPEG") << "a.jpg" << jpeg << 75 << 0 << false << false << true;
    QTest::addRow("a baseline JPEG at quality 30, optimised")
        << "a.jpg" << jpeg << 30 << 0 << true << false << true;
    QTest::addRow("a baseline JPEG written progressive at 95") << "a.jpg" << jpeg << 95 << 0 << false << true << true;
    QTest::addRow("a baseline JPEG smoothed 50") << "a.jpg" << jpeg << 75 << 50 << false << false << true;
    QTest::addRow("a baseline JPEG smoothed 100, optimised") << "a.jpg" << jpeg << 75 << 100 << true << false << true;
    QTest::addRow("a progressive JPEG") << "p.jpg" << written(colour, "jpeg", true) << 75 << 0 << false << false
                                        << true;
    QTest::addRow("a progressive JPEG smoothed 30")
        << "p.jpg" << written(colour, "jpeg", true) << 60 << 30 << false << false << true;
    QTest::addRow("a grey JPEG") << "g.jpg" << written(grey, "jpeg") << 75 << 0 << false << false << true;
    QTest::addRow("a grey JPEG smoothed 50") << "g.jpg" << written(grey, "jpeg") << 75 << 50 << true << false << true;
    QTest::addRow("a JPEG with comments, a profile and 300 dots an inch")
        << "d.jpg" << written(described, "jpeg") << 75 << 0 << false << false << true;
    QTest::addRow("a JPEG with comments, a profile and 300 dots an inch, smoothed 20")
        << "d.jpg" << written(described, "jpeg") << 75 << 20 << false << false << true;
    QTest::addRow("a PNG in colour") << "c.png" << written(colour, "png") << 75 << 0 << false << false << true;
    QTest::addRow("a PNG in colour smoothed 50, optimised")
        << "c.png" << written(colour, "png") << 85 << 50 << true << false << true;
    QTest::addRow("a grey PNG") << "g.png" << written(grey, "png") << 75 << 0 << false << false << true;
    QTest::addRow("a grey PNG smoothed 70") << "g.png" << written(grey, "png") << 75 << 70 << false << false << true;
    QTest::addRow("a PNG with a palette") << "i.png" << written(palette, "png") << 75 << 0 << false << false << true;
    QTest::addRow("a PNG with a palette smoothed 50")
        << "i.png" << written(palette, "png") << 75 << 50 << false << false << true;
    QTest::addRow("a PNG with a grey palette") << "gi.png" << written(greyPalette, "png") << 75 << 0 << false << false
                                               << true;
    QTest::addRow("a PNG with a grey palette smoothed 50")
        << "gi.png" << written(greyPalette, "png") << 75 << 50 << false << false << true;
    QTest::addRow("a PNG with texts, a profile and 300 dots an inch")
        << "d.png" << written(described, "png") << 75 << 0 << false << false << true;
    QTest::addRow("a PNG with texts, a profile and 300 dots an inch, smoothed 50")
        << "d.png" << written(described, "png") << 75 << 50 << false << false << true;
    QImage srgb = colour;
    srgb.setColorSpace(QColorSpace::SRgb);
    QTest::addRow("a PNG tagged sRGB") << "s.png" << written(srgb, "png") << 75 << 0 << false << false << true;
    QImage fourColours = colour.convertToFormat(QImage::Format_Indexed8, {qRgb(200, 30, 30), qRgb(20, 90, 200),
                                                                          qRgb(240, 240, 240), qRgb(10, 10, 10)});
    QTest::addRow("a PNG of four colours") << "4.png" << written(fourColours, "png") << 75 << 0 << false << false
                                           << true;
    QTest::addRow("a black and white PNG smoothed 50")
        << "1.png" << written(colour.convertToFormat(QImage::Format_Mono), "png") << 75 << 50 << false << false
        << true;
    QTest::addRow("a black and white PNG") << "1.png" << written(colour.convertToFormat(QImage::Format_Mono), "png")
                                           << 75 << 0 << false << false << true;
    // The suffix does not matter: PNG content under a .jpg name still converts row by row.
    QTest::addRow("a PNG named .jpg") << "c.jpg" << written(colour, "png") << 75 << 0 << false << false << true;
    // This row and the three after it need the whole frame, so RowPicture refuses them and the
    // test stops after checking that.
    QTest::addRow("an EXIF-turned JPEG is turned by the whole frame")
        << "t.jpg" << jpegWithOrientation6(colour) << 75 << 0 << false << false << false;
    QTest::addRow("a transparent PNG is laid on its background by the whole frame")
        << "t.png" << written(clear, "png") << 75 << 0 << false << false << false;
    QTest::addRow("a PNG of 16 bits a channel is read by the whole frame")
        << "16.png" << written(deep, "png") << 75 << 0 << false << false << false;
    QTest::addRow("a BMP is read by the whole frame") << "b.bmp" << written(colour, "bmp") << 75 << 0 << false << false
                                                      << false;
}

// A picture converted a few rows at a time is byte for byte the file the
// whole decoded frame gives.
void TestImageControl::rowByRowWritesTheWholeFramesBytes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(int, quality);
    QFETCH(int, smoothing);
    QFETCH(bool, optimize);
    QFETCH(bool, progressive);
    QFETCH(bool, streams);

    const QString source = path(name);
    writeBytes(source, file);
    ImageControl control;
    QVERIFY(control.setFileName(source));
    control.setJpegQuality(quality);
    control.setJpegSmoothing(smoothing);
    control.setJpegOptimize(optimize);
    // The output mode is 1 for progressive and 0 for baseline, the values
    // outputModeChoosesBaselineOrProgressive shows.
    control.setJpegOutputMode(progressive ? 1 : 0);
    // This whole-frame file is the reference that the row-by-row output must equal.
    QVERIFY(control.saveAsJpeg(path("whole.jpg"), mosaicon::platform::Flush::ToCache));

    RowPicture rows;
    QCOMPARE(rows.open(source), streams);
    // Taken from the control after all its setters, so both writers use the same settings.
    const JpegSettings settings = control.jpegSettings();
    // heldPixels is positive exactly for the files that RowPicture opens.
    const qint64 held = RowPicture::heldPixels(source, settings);
    QCOMPARE(held > 0, streams);
    if (!streams)
        return;
    // A few rows, unless all of the picture's coefficients are held: a
    // progressive file's, or those of an optimised or progressive output.
    const qint64 frame = qint64(control.imageWidth()) * control.imageHeight();
    const bool coefficients = optimize || progressive || name == QLatin1String("p.jpg");
    QVERIFY2(coefficients ? held >= frame / 2 : held < frame / 4, qPrintable(QString::number(held)));
    QCOMPARE(rows.size(), QSize(control.imageWidth(), control.imageHeight()));
    QString error;
    QCOMPARE(rows.writeJpeg(path("rows.jpg"), settings, mosaicon::platform::Flush::ToCache, &error),
             RowPicture::Written::Done);
    const QByteArray whole = readBytes(path("whole.jpg"));
    QVERIFY(!whole.isEmpty());
    // Equal bytes, not only equal pixels.
    QCOMPARE(readBytes(path("rows.jpg")), whole);
}

// A picture's colours do not depend on the smoothing setting.
void TestImageControl::smoothingKeepsTheColourProfile()
{
    QImage image = photo(40, 30);
    image.setColorSpace(QColorSpace::AdobeRgb);
    const QString source = path("profiled.png");
    writeBytes(source, written(image, "png"));
    ImageControl control;
    QVERIFY(control.setFileName(source));
    control.setJpegSmoothing(50);
    QVERIFY(control.saveAsJpeg(path("smoothed.jpg"), mosaicon::platform::Flush::ToCache));
    // After smoothing at 50, the written profile is still the source's AdobeRgb.
    QCOMPARE(QImage(path("smoothed.jpg")).colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
}

void TestImageControl::saveWithNothingLoadedWritesNothing()
{
    ImageControl control;
    QVERIFY(!control.saveAsJpeg(path("out.jpg")));
    // The message is exact, and no file is created.
    QCOMPARE(control.errorString(), QStringLiteral("No picture is loaded."));
    QVERIFY(!QFile::exists(path("out.jpg")));
}

void TestImageControl::saveFailureKeepsNoFile()
{
    ImageControl control;
    QVERIFY(control.setFileName(savePng("a.png", solid(30, 20, Red))));
    // The folder does not exist, so the write fails; the error names the target and nothing is
    // left at that path.
    const QString target = path("no such folder/out.jpg");
    QVERIFY(!control.saveAsJpeg(target));
    QVERIFY(control.errorString().contains(target));
    QVERIFY(!QFile::exists(target));

    // A control stretched to nothing has nothing to write.
    control.setFitMode(FitMode::FittedToWidth);
    // Width 0 under FittedToWidth leaves no pixels: saving fails with an error and writes no file.
    control.setWidth(0);
    QVERIFY(!control.saveAsJpeg(path("zero.jpg")));
    QVERIFY(!control.errorString().isEmpty());
    QVERIFY(!QFile::exists(path("zero.jpg")));
}

void TestImageControl::winColors_data()
{
    QTest::addColumn<quint32>("win");
    QTest::addColumn<QColor>("color");
    QTest::addRow("0x0000FF is red") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::addRow("0x00FF00 is green") << quint32(0x00FF00) << QColor(0, 255, 0);
    QTest::addRow("0xFF0000 is blue") << quint32(0xFF0000) << QColor(0, 0, 255);
    // 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
    QTest::addRow("bytes are red, green, blue from the lowest")
        << quint32(0x00123456) << QColor(0x56, 0x34, 0x12);
    QTest::addRow("white") << quint32(0x00FFFFFF) << QColor(255, 255, 255);
}

void TestImageControl::winColors()
{
    QFETCH(quint32, win);
    QFETCH(QColor, color);
    QCOMPARE(colorFromWin(win), color);
    // Both directions and the round trip must hold, so neither conversion may drop or swap a byte.
    QCOMPARE(winFromColor(color), win);
    QCOMPARE(winFromColor(colorFromWin(win)), win);
}


void TestImageControl::aPictureLoadedAfterAnotherCarriesNoneOfItsData_data()
{
    QTest::addColumn<bool>("colourProfile");
    QTest::addColumn<bool>("texts");
    QTest::addColumn<bool>("resolution"); // the second file has none
    // Each row gives only the first file one kind of data; the second, a plain blue 64 x 48,
    // carries none of it.
    QTest::addRow("a colour profile") << true << false << false;
    QTest::addRow("a comment") << false << true << false;
    QTest::addRow("a resolution") << false << false << true;
}

// The next picture of the same size is decoded into the memory of the one
// before: it must come out as a fresh control makes it, pixels and all.
void TestImageControl::aPictureLoadedAfterAnotherCarriesNoneOfItsData()
{
    QFETCH(bool, colourProfile);
    QFETCH(bool, texts);
    QFETCH(bool, resolution);
    QTemporaryDir dir;
    QImage first = noise(64, 48);
    if (colourProfile)
        first.setColorSpace(QColorSpace::DisplayP3);
    if (texts)
        first.setText(QStringLiteral("Description"), QStringLiteral("the first photo"));
    const QString firstPath = dir.filePath(QStringLiteral("first.jpg"));
    const QString secondPath = dir.filePath(QStringLiteral("second.jpg"));
    if (resolution) {
        first.setDotsPerMeterX(11811); // 300 dpi
        first.setDotsPerMeterY(11811);
    }
    QVERIFY(first.save(firstPath, "JPEG", 90));
    QByteArray second;
    QBuffer buffer(&second);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && solid(64, 48, Blue).save(&buffer, "JPEG", 90));
    if (resolution) {
        // JFIF density units 0: a pixel aspect ratio only, no resolution.
        const qsizetype jfif = second.indexOf(QByteArray("JFIF\0", 5));
        QVERIFY(jfif > 0);
        second[jfif + 7] = 0;
    }
    writeBytes(secondPath, second);

    ImageControl reused;
    QVERIFY(reused.setFileName(firstPath));
    // Both files are 64 x 48, the case the comment above describes; an empty path is set between
    // the two loads.
    QVERIFY(reused.setFileName(QString()));
    QVERIFY(reused.setFileName(secondPath));
    ImageControl fresh;
    QVERIFY(fresh.setFileName(secondPath));

    // Pixels, colour space, text keys and horizontal resolution are compared, and then the two
    // written JPEGs byte for byte.
    QCOMPARE(reused.picture(), fresh.picture());
    QCOMPARE(reused.picture().colorSpace(), fresh.picture().colorSpace());
    QCOMPARE(reused.picture().textKeys(), fresh.picture().textKeys());
    QCOMPARE(reused.picture().dotsPerMeterX(), fresh.picture().dotsPerMeterX());
    const QString a = dir.filePath(QStringLiteral("a.jpg"));
    const QString b = dir.filePath(QStringLiteral("b.jpg"));
    QVERIFY(reused.saveAsJpeg(a));
    QVERIFY(fresh.saveAsJpeg(b));
    QFile fa(a);
    QFile fb(b);
    QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    // Byte equality also covers any metadata that saving carries over from the held picture.
    QCOMPARE(fa.readAll(), fb.readAll());
}

void TestImageControl::loadForDisplayReadsAtTheShownSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("scale"); // the window shows pictures at this scale
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("read");

    // 400 x 300 at scale 0.25 gives 100 x 75.
    QTest::addRow("a JPEG is decoded reduced") << "photo.jpg" << encoded(halves(400, 300), "jpeg")
                                               << 0.25 << QSize(400, 300) << QSize(100, 75);
    QTest::addRow("a PNG, which cannot be decoded reduced, is reduced after")
        << "wide.png" << encoded(halves(400, 200), "png") << 0.25 << QSize(400, 200)
        << QSize(100, 50);
    // Stored 80 x 40, upright 40 x 80; a quarter of that is 10 x 20.
    QTest::addRow("an EXIF orientation 6 JPEG is read upright, its size upright")
        << "phone.jpg" << jpegWithOrientation6(halves(80, 40)) << 0.25 << QSize(40, 80)
        << QSize(10, 20);
    // Scale 2 asks for 40 x 20, but reading stays at 20 x 10.
    QTest::addRow("a picture is never read larger than it is")
        << "small.png" << encoded(halves(20, 10), "png") << 2.0 << QSize(20, 10) << QSize(20, 10);
}

void TestImageControl::loadForDisplayReadsAtTheShownSize()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(double, scale);
    QFETCH(QSize, natural);
    QFETCH(QSize, read);
    writeBytes(path(name), bytes);
    // Maps the natural size to the size to read; toSize() rounds each side.
    const auto scaled = [scale](QSize size) { return (QSizeF(size) * scale).toSize(); };
    const LoadedPicture loaded = ImageControl::loadForDisplay(path(name), scaled);
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
    QCOMPARE(loaded.path, path(name));
    QCOMPARE(loaded.naturalSize, natural);
    QCOMPARE(loaded.image.size(), read);
    // Reduced, not cropped nor turned the wrong way: red on the left or top.
    QVERIFY(qRed(loaded.image.pixel(0, 0)) > 200);
    QVERIFY(qBlue(loaded.image.pixel(read.width() - 1, read.height() - 1)) > 200);

    // A window shows it with the file's own size.
    ImageControl control;
    // The control reports the natural size through imageWidth, imageHeight and shownSize, holds
    // the read size, and counts 15 units per natural pixel.
    QVERIFY(control.showLoaded(loaded));
    QCOMPARE(control.fileName(), path(name));
    QCOMPARE(QSize(control.imageWidth(), control.imageHeight()), natural);
    QCOMPARE(control.shownSize(), natural);
    QCOMPARE(control.heldSize(), read);
    QCOMPARE(QSizeF(control.width(), control.height()), QSizeF(natural) * 15.0);
}

void TestImageControl::aPictureLoadedForAWindowIsNeverReadAgainForALimit()
{
    const QString file = savePng("wide.png", halves(1000, 500));
    // Whatever size it is given, it asks for 300 x 150.
    const auto fixed = [](QSize) { return QSize(300, 150); };
    ImageControl control;
    QVERIFY(control.showLoaded(ImageControl::loadForDisplay(file, fixed)));
    // With the file removed, the limits below can only work from the 300 x 150 picture the control
    // holds.
    QVERIFY(QFile::remove(file));
    // Reduced from what it holds.
    control.setSizeLimit(100);
    // 1000 x 500 limited to 100 gives 100 x 50.
    QCOMPARE(control.picture().size(), QSize(100, 50));
    QCOMPARE(control.shownSize(), QSize(100, 50));
    // Back to the natural size: what it held, not the whole file.
    control.setSizeLimit(0);
    // Unlike raisingTheLimitAfterTheFileWentKeepsAPicture, going back without the file gives no
    // error: the control holds 300 x 150 while showing 1000 x 500.
    QCOMPARE(control.errorString(), QString());
    QCOMPARE(control.heldSize(), QSize(300, 150));
    QCOMPARE(control.shownSize(), QSize(1000, 500));
    QCOMPARE(control.imageWidth(), 1000);

    // A file that cannot be read empties the control, with the decoder's reason.
    writeBytes(path("broken.jpg"), "not a picture");
    const LoadedPicture broken = ImageControl::loadForDisplay(path("broken.jpg"), fixed);
    QVERIFY(!broken.ok());
    QVERIFY2(broken.error.contains(path("broken.jpg")), qPrintable(broken.error));
    QCOMPARE(broken.naturalSize, QSize(0, 0));
    // showLoaded with a failed result returns false, clears the control and takes its errorString
    // from that result.
    QVERIFY(!control.showLoaded(broken));
    QVERIFY(control.isNull());
    QCOMPARE(control.fileName(), QString());
    QCOMPARE(control.errorString(), broken.error);
}

QTEST_MAIN(TestImageControl)
#include "tst_imagecontrol.moc"
