#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRandomGenerator>
#include <QString>

// Pictures for tests, small on disk.

// Bytes a reader takes for a sound picture of the kind the name's ending
// says (a 2 x 1 GIF, an 8 x 8 JPEG); other names get a byte of text.
inline QByteArray pictureBytes(const QString& name)
{
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".gif")))
        return QByteArray("GIF89a\x02\x00\x01\x00\x80\x00\x00", 13) + QByteArray("\xFF\x00\x00\x00\x00\xFF", 6) +
               QByteArray("\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10) +
               QByteArray("\x02\x02\x04\x0A\x00", 5) + QByteArray("\x3B", 1);
    if (lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg"))) {
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "JPEG");
        return bytes;
    }
    return "x";
}

// A 64 x 64 picture of noise, saved in that format (and JPEG quality).
inline QByteArray noisePicture(quint32 seed, const char* format, int quality = -1)
{
    QImage noise(64, 64, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, rng.generate());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, format, quality);
    return bytes;
}

// Pictures every reader must call damaged.

// A JPEG of noise cut off two thirds into its scan data: a decoder still
// reads it, painting the rest grey.
inline QByteArray cutShortJpeg()
{
    const QByteArray bytes = noisePicture(7, "JPEG", 95);
    return bytes.left(bytes.size() * 2 / 3);
}

// A whole 16 x 16 JPEG whose frame header states 60000 x 60000 pixels.
inline QByteArray hugeStatedJpeg()
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPEG");
    const qsizetype frame = bytes.indexOf(QByteArrayLiteral("\xFF\xC0"));
    // Height, then width, after the marker, the length and the precision.
    for (const qsizetype at : {frame + 5, frame + 7}) {
        bytes[at] = char(60000 >> 8);
        bytes[at + 1] = char(60000 & 0xFF);
    }
    return bytes;
}

// Little-endian numbers, as GIF, BMP and TIFF store them.
inline QByteArray littleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// A GIF whose screen and only image state 15000 x 15000 pixels, with a few
// bytes of image data: a decoder would allocate 900 MB for it.
inline QByteArray hugeStatedGif()
{
    const QByteArray side = littleEndian(15000, 2);
    return QByteArray("GIF89a") + side + side + QByteArray("\x80\x00\x00", 3) +
           QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6) + QByteArray("\x2C\x00\x00\x00\x00", 5) + side +
           side + QByteArray("\x00\x02\x04\x84\x8F\xA9\xCB\x00\x3B", 9);
}

// The sound 2 x 1 GIF without its trailer, and with its image data cut.
inline QByteArray trailerlessGif()
{
    return pictureBytes(QStringLiteral("a.gif")).chopped(1);
}
inline QByteArray cutShortGif()
{
    return pictureBytes(QStringLiteral("a.gif")).chopped(3);
}

// A 24-bit BMP whose header states 15000 x 15000 pixels, and the file size it
// has: its rows would need 675 MB.
inline QByteArray hugeStatedBmp()
{
    QByteArray info = littleEndian(40, 4) + littleEndian(15000, 4) + littleEndian(15000, 4) +
                      littleEndian(1, 2) + littleEndian(24, 2) + QByteArray(24, '\0');
    const QByteArray pixels(64, '\x7F');
    const quint32 size = quint32(14 + info.size() + pixels.size());
    return QByteArray("BM") + littleEndian(size, 4) + littleEndian(0, 4) + littleEndian(54, 4) + info +
           pixels;
}

// A sound BMP of noise, and the same cut in the middle of its rows.
inline QByteArray noisyBmp()
{
    return noisePicture(11, "BMP");
}
inline QByteArray cutShortBmp()
{
    const QByteArray whole = noisyBmp();
    return whole.left(whole.size() / 2);
}

// A little-endian TIFF of one Deflate strip of 20 bytes stating 15000 x
// 15000 grey pixels, or with its strip running past the end of the file.
inline QByteArray hugeStatedTiff(bool stripPastEnd = false)
{
    const auto entry = [](quint32 tag, quint32 type, quint32 value) {
        return littleEndian(tag, 2) + littleEndian(type, 2) + littleEndian(1, 4) + littleEndian(value, 4);
    };
    const quint32 strip = 8 + 2 + 8 * 12 + 4;
    const QByteArray directory = littleEndian(8, 2) + entry(256, 4, 15000) + entry(257, 4, 15000) +
                                 entry(258, 3, 8) + entry(259, 3, 8) + entry(262, 3, 1) +
                                 entry(273, 4, strip) + entry(278, 4, 15000) +
                                 entry(279, 4, stripPastEnd ? 4000 : 20) + littleEndian(0, 4);
    return QByteArray("II*\0", 4) + littleEndian(8, 4) + directory + QByteArray(20, '\x01');
}

// A sound grey JPEG of 65500 x 65500 pixels in 127 bytes: arithmetic coding
// packs its plain blocks into almost nothing, so no size check can refuse
// it; decoded at an eighth it still takes 64 MB.
inline QByteArray hugeArithmeticJpeg()
{
    return QByteArray::fromHex(
        "ffd8ffe000104a46494600010100000100010000ffdb004300100b0c0e0c0a100e0d0e1211101318"
        "281a181616183123251d283a333d3c3933383740485c4e404457453738506d51575f626768673e4d"
        "71797064785c656763ffc9000b08ffdcffdc01011100ffcc000600101005ffda0008010100003f00"
        "ff0081c5a5ffd9");
}
