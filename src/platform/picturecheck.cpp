#include "platform/picturecheck.h"

#include "platform/decodebudget.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace mosaicon::platform {

namespace {

const QString ChunkPastEnd = QStringLiteral("damaged: a chunk runs past the end of the file");
const QString SegmentPastEnd = QStringLiteral("damaged: a segment runs past the end of the file");
const QString CutShort = QStringLiteral("damaged: the picture is cut short");

// Deflate writes at most 258 bytes for two bits: no PNG's image data unpacks
// to more than 1032 times its size.
constexpr double DeflateMostPerByte = 1032;
// A Huffman-coded JPEG spends at least one bit on every 8 x 8 block of a
// component, and a component has at least one block for every 32 x 32 pixels
// (sampled at a quarter each way): at most 8192 pixels for a byte of data.
constexpr double JpegMostPixelsPerByte = 8192;

quint32 bigEndian(const QByteArray& bytes, int at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

QString cannotFill(quint32 width, quint32 height)
{
    return QStringLiteral("damaged: its data cannot fill the %1 x %2 pixels it states")
        .arg(width)
        .arg(height);
}

// The image data a PNG's header asks for, unpacked: a filter byte and the
// pixels of each row, as a picture that is not interlaced (an interlaced
// one needs more).
double pngUnpackedBytes(const QByteArray& header)
{
    const double width = bigEndian(header, 0, 4);
    const double height = bigEndian(header, 4, 4);
    const int depth = quint8(header[8]);
    int channels = 1;
    switch (quint8(header[9])) {
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: break;
    }
    return height * (1 + std::ceil(width * depth * channels / 8));
}

// Bytes at a position, read past the file's buffer: a photo's PNG has thousands
// of chunks, and a buffered read after each seek would copy the whole file.
QByteArray bytesAt(QFile& file, qint64 pos, int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    const ssize_t got = ::pread(file.handle(), bytes.data(), size_t(count), off_t(pos));
    // Null when the file cannot be read there: that is no damage of the picture's.
    if (got < 0)
        return QByteArray();
    bytes.truncate(qsizetype(got));
    return bytes;
}

// Chunks are length(4) + type(4) + data + CRC(4), after the 8-byte signature.
QString pngDamage(QFile& file)
{
    const qint64 size = file.size();
    qint64 pos = 8;
    QByteArray header;
    double imageData = 0;
    while (pos < size) {
        const QByteArray chunk = bytesAt(file, pos, 8);
        if (chunk.isNull())
            return {};
        if (chunk.size() < 8)
            return ChunkPastEnd;
        const quint32 length = bigEndian(chunk, 0, 4);
        if (length > 0x7FFFFFFFu)
            return QStringLiteral("damaged: a chunk declares a length over 2 GB");
        if (pos + 12 + qint64(length) > size)
            return ChunkPastEnd;
        const QByteArray type = chunk.mid(4, 4);
        if (type == "IHDR" && length >= 13)
            header = bytesAt(file, pos + 8, 13);
        else if (type == "IDAT")
            imageData += length;
        else if (type == "IEND")
            break;
        pos += 12 + qint64(length);
    }
    // A few bytes more for the stream's own header and check sum.
    if (header.size() == 13 && pngUnpackedBytes(header) > DeflateMostPerByte * (imageData + 16))
        return cannotFill(bigEndian(header, 0, 4), bigEndian(header, 4, 4));
    return {};
}

// The scan's data never holds FF D9, so the last one after the scan starts
// is the end marker; it is looked for from the end back, a block at a time.
bool hasEndMarker(QFile& file, qint64 from)
{
    constexpr qint64 block = 64 * 1024;
    qint64 end = file.size();
    while (end > from) {
        const qint64 start = std::max(from, end - block);
        if (!file.seek(start))
            return false;
        // One byte more, so a marker across two blocks is still found.
        if (file.read(end - start + (end < file.size() ? 1 : 0)).contains("\xFF\xD9"))
            return true;
        end = start;
    }
    return false;
}

// Segments up to the start of the scan, whose data has no length: a file
// cut short there is known by its missing end marker.
QString jpegDamage(QFile& file)
{
    const qint64 size = file.size();
    qint64 pos = 2;
    quint32 width = 0;
    quint32 height = 0;
    bool huffman = false;
    while (pos < size) {
        if (!file.seek(pos))
            return {};
        const QByteArray head = file.read(9);
        if (head.size() < 2)
            return CutShort;
        if (quint8(head[0]) != 0xFF)
            return {}; // not a marker: left to the decoder, which skips such bytes
        const quint8 marker = quint8(head[1]);
        if (marker == 0xFF) { // fill byte before a marker
            pos += 1;
            continue;
        }
        if (marker == 0xD9)
            return {};
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            pos += 2;
            continue;
        }
        if (head.size() < 4)
            return SegmentPastEnd;
        const quint32 length = bigEndian(head, 2, 2);
        if (length < 2)
            return QStringLiteral("damaged: a segment declares a length under 2 bytes");
        if (pos + 2 + qint64(length) > size)
            return SegmentPastEnd;
        // Frame headers: C4 (tables), C8 and CC (arithmetic tables) are none.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                           marker != 0xC8 && marker != 0xCC;
        if (frame && head.size() == 9) {
            height = bigEndian(head, 5, 2);
            width = bigEndian(head, 7, 2);
            // Arithmetic coding (C9 and up) can pack a plain area into
            // almost nothing: only Huffman-coded sizes are weighed.
            huffman = marker < 0xC9;
        }
        if (marker == 0xDA) {
            if (!hasEndMarker(file, pos))
                return CutShort;
            // A height of 0 is given after the scan: nothing to weigh.
            if (huffman && double(width) * height > JpegMostPixelsPerByte * double(size))
                return cannotFill(width, height);
            return {};
        }
        pos += 2 + qint64(length);
    }
    // The file ends before its scan.
    return CutShort;
}

quint32 littleEndian(const QByteArray& bytes, int at, int count)
{
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// A GIF's LZW code of w bits stands for a string of at most 2^w pixels (each
// table entry is one longer than an earlier one), and codes are at most 12
// bits wide: at most 4096 pixels for 12 bits, 2731 for a byte of data.
constexpr double LzwMostPerByte = 4096.0 * 8 / 12;
// The few pixels any frame may have without data.
constexpr double LzwSlackBytes = 2;

// Blocks after the screen descriptor and its colour table: extensions and
// images, each a run of sub-blocks ended by an empty one, then the trailer.
// Only the first image is decoded, but the screen it is laid on is allocated
// whole.
// A file's bytes at positions that mostly move forward, read a window at a
// time: a GIF's blocks are at most 256 bytes apart, and a system call for
// each would cost more than the look is worth.
class ForwardReader
{
public:
    explicit ForwardReader(QFile& file) : m_file(file) {}

    // The bytes from pos on, fewer at the end of the file.
    QByteArray bytes(qint64 pos, int count)
    {
        if (pos < m_start || pos + count > m_start + m_window.size()) {
            if (!m_file.seek(pos)) {
                m_window.clear();
                return {};
            }
            m_start = pos;
            m_window = m_file.read(std::max(count, 256 << 10));
        }
        return m_window.mid(pos - m_start, count);
    }

private:
    QFile& m_file;
    qint64 m_start = 0;
    QByteArray m_window;
};

QString gifDamage(QFile& file)
{
    ForwardReader reader(file);
    const QByteArray screen = reader.bytes(0, 13);
    if (screen.size() < 13)
        return CutShort;
    const quint32 screenWidth = littleEndian(screen, 6, 2);
    const quint32 screenHeight = littleEndian(screen, 8, 2);
    qint64 pos = 13;
    if (quint8(screen[10]) & 0x80)
        pos += 3 * (qint64(2) << (quint8(screen[10]) & 7));
    double imageData = 0;
    bool firstImage = true;
    // Skips a run of sub-blocks, each a length byte and its data, up to an
    // empty one; false when it runs past the end.
    const auto skipSubBlocks = [&](double* payload) {
        while (true) {
            const QByteArray length = reader.bytes(pos, 1);
            if (length.isEmpty())
                return false;
            const int n = quint8(length[0]);
            pos += 1 + n;
            if (n == 0)
                return true;
            if (payload)
                *payload += n;
        }
    };
    while (true) {
        const QByteArray introducer = reader.bytes(pos, 1);
        if (introducer.isEmpty())
            return CutShort; // no trailer
        const quint8 kind = quint8(introducer[0]);
        if (kind == 0x3B)
            break;
        if (kind == 0x21) { // extension: a label, then sub-blocks
            pos += 2;
            if (!skipSubBlocks(nullptr))
                return CutShort;
        } else if (kind == 0x2C) { // image: descriptor, colour table, code size, data
            const QByteArray descriptor = reader.bytes(pos + 1, 9);
            if (descriptor.size() < 9)
                return CutShort;
            const quint32 width = littleEndian(descriptor, 4, 2);
            const quint32 height = littleEndian(descriptor, 6, 2);
            pos += 10;
            if (quint8(descriptor[8]) & 0x80)
                pos += 3 * (qint64(2) << (quint8(descriptor[8]) & 7));
            pos += 1; // the code size
            double frameData = 0;
            if (!skipSubBlocks(&frameData))
                return CutShort;
            if (firstImage && double(width) * height > LzwMostPerByte * (frameData + LzwSlackBytes))
                return cannotFill(width, height);
            firstImage = false;
            imageData += frameData;
        } else {
            return {}; // not a block: left to the decoder, which stops there
        }
    }
    if (double(screenWidth) * screenHeight > LzwMostPerByte * (imageData + LzwSlackBytes))
        return cannotFill(screenWidth, screenHeight);
    return {};
}

// A run-length-coded BMP paints at most 255 pixels with two bytes, or ends
// a row with two; the code that ends the picture early is not counted, so
// a picture that leaves most of its frame unpainted is refused.
double bmpRunLengthMostPixels(double dataBytes, double width)
{
    return dataBytes / 2 * std::max(255.0, width);
}

// The file header (14 bytes) and the information header that follows it:
// uncompressed rows have an exact size; run-length-coded data has a bound.
QString bmpDamage(QFile& file)
{
    const qint64 size = file.size();
    if (!file.seek(0))
        return {};
    const QByteArray head = file.read(14 + 40);
    if (head.size() < 14 + 12)
        return CutShort;
    const quint32 stated = littleEndian(head, 2, 4);
    const quint32 offset = littleEndian(head, 10, 4);
    const quint32 infoSize = littleEndian(head, 14, 4);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
    quint32 dataSize = 0;
    // Only the header sizes readers know, with one plane: other bytes that
    // start with "BM" are no picture of this kind, and left to the readers.
    if (infoSize == 12) { // OS/2: 16-bit sizes
        if (littleEndian(head, 22, 2) != 1)
            return {};
        width = littleEndian(head, 18, 2);
        height = littleEndian(head, 20, 2);
        bits = int(littleEndian(head, 24, 2));
    } else if ((infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 ||
                infoSize == 108 || infoSize == 124) &&
               head.size() >= 14 + 40) {
        if (littleEndian(head, 26, 2) != 1)
            return {};
        width = qint32(littleEndian(head, 18, 4));
        height = qint32(littleEndian(head, 22, 4));
        bits = int(littleEndian(head, 28, 2));
        compression = littleEndian(head, 30, 4);
        dataSize = littleEndian(head, 34, 4);
    } else {
        return {};
    }
    height = std::abs(height); // negative: rows stored top down
    if (width <= 0 || height == 0)
        return {};
    // Told cut short when the file's own size says it was longer.
    const auto missing = [&] {
        return stated > size ? CutShort : cannotFill(quint32(width), quint32(height));
    };
    if (qint64(offset) > size)
        return missing();
    const qint64 available = size - offset;
    switch (compression) {
    case 0: // plain rows, each padded to four bytes
    case 3: // plain rows with masks for the colours
    case 6: {
        if (bits <= 0 || bits > 64)
            return {};
        // The last row's padding may be left out.
        const qint64 row = (width * bits + 31) / 32 * 4;
        if (double(row) * (height - 1) + double((width * bits + 7) / 8) > double(available))
            return missing();
        return {};
    }
    case 1: // run-length coded, 8 or 4 bits a pixel
    case 2:
        if (dataSize > 0 && offset + qint64(dataSize) > size)
            return missing();
        if (double(width) * height > bmpRunLengthMostPixels(double(available), double(width)))
            return cannotFill(quint32(width), quint32(height));
        return {};
    default:
        return {};
    }
}

// Bytes of pixel data one byte of a TIFF strip or tile unpacks to at most, by
// its compression; 0 when no bound is known (fax codes, JPEG, Zstandard,
// ...), and then only the strips' places are checked.
double tiffMostPerByte(quint32 compression)
{
    switch (compression) {
    case 1: return 1;                            // none
    case 5: return 4096.0 * 8 / 9;               // LZW: 4096 bytes for a code of 9 bits or more
    case 8: case 32946: return DeflateMostPerByte; // Deflate
    case 32773: return 64;                       // PackBits: 128 bytes for two
    default: return 0;
    }
}

// The first image's strips or tiles: each must lie in the file, and
// together they must be able to unpack to the frame the image states.
QString tiffDamage(QFile& file, bool little)
{
    const qint64 size = file.size();
    const auto number = [little](const QByteArray& bytes, int at, int count) {
        return little ? littleEndian(bytes, at, count) : bigEndian(bytes, at, count);
    };
    if (!file.seek(4))
        return {};
    const QByteArray first = file.read(4);
    if (first.size() < 4)
        return CutShort;
    const qint64 directory = number(first, 0, 4);
    if (directory + 2 > size || !file.seek(directory))
        return CutShort;
    const QByteArray countBytes = file.read(2);
    if (countBytes.size() < 2)
        return CutShort;
    const int entries = int(number(countBytes, 0, 2));
    const QByteArray table = file.read(qint64(entries) * 12);
    if (table.size() < entries * 12)
        return CutShort;
    quint32 width = 0;
    quint32 height = 0;
    quint32 compression = 1;
    quint32 samples = 1;
    quint32 bits = 1;
    quint32 bitsAt = 0;
    // The strips' or tiles' offsets and byte counts: kind, how many, where.
    struct Array
    {
        quint32 type = 0;
        quint32 count = 0;
        QByteArray inPlace;
        quint32 at = 0;
    };
    Array offsets;
    Array counts;
    for (int i = 0; i < entries; ++i) {
        const int at = i * 12;
        const quint32 tag = number(table, at, 2);
        const quint32 type = number(table, at + 2, 2);
        const quint32 count = number(table, at + 4, 4);
        const int valueSize = type == 3 ? 2 : 4;
        // A single short sits in the first two bytes of the value.
        const quint32 value = type == 3 ? number(table, at + 8, 2) : number(table, at + 8, 4);
        switch (tag) {
        case 256: width = value; break;
        case 257: height = value; break;
        case 258:
            // Several samples: their sizes are stored elsewhere; the first
            // is read below.
            if (count * 2 > 4)
                bitsAt = number(table, at + 8, 4);
            else
                bits = value;
            break;
        case 259: compression = value; break;
        case 277: samples = value; break;
        case 273: case 324: case 279: case 325: {
            if (type != 3 && type != 4)
                return {};
            Array& array = (tag == 273 || tag == 324) ? offsets : counts;
            array.type = type;
            array.count = count;
            if (qint64(count) * valueSize <= 4)
                array.inPlace = table.mid(at + 8, 4);
            else
                array.at = number(table, at + 8, 4);
            break;
        }
        default: break;
        }
    }
    if (bitsAt > 0) {
        if (!file.seek(bitsAt))
            return {};
        const QByteArray first = file.read(2);
        if (first.size() < 2)
            return CutShort;
        bits = number(first, 0, 2);
    }
    if (width == 0 || height == 0 || offsets.count == 0 || offsets.count != counts.count)
        return {};
    const auto read = [&](const Array& array) {
        QList<qint64> values;
        const int step = array.type == 3 ? 2 : 4;
        QByteArray bytes = array.inPlace;
        if (bytes.isEmpty()) {
            if (array.at + qint64(array.count) * step > size || !file.seek(array.at))
                return values;
            bytes = file.read(qint64(array.count) * step);
        }
        for (quint32 i = 0; i < array.count && (i + 1) * step <= quint32(bytes.size()); ++i)
            values.append(number(bytes, int(i * step), step));
        return values;
    };
    const QList<qint64> starts = read(offsets);
    const QList<qint64> lengths = read(counts);
    if (starts.size() != qsizetype(offsets.count) || lengths.size() != qsizetype(counts.count))
        return CutShort;
    double data = 0;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        if (starts[i] + lengths[i] > size)
            return CutShort;
        data += double(lengths[i]);
    }
    const double most = tiffMostPerByte(compression);
    const double unpacked = double(height) * std::ceil(double(width) * bits * samples / 8);
    if (most > 0 && unpacked > most * (data + 16))
        return cannotFill(width, height);
    return {};
}

} // namespace

QString pictureDamage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() == 0)
        return QStringLiteral("the file is empty");
    const QByteArray signature = file.read(8);
    if (signature == QByteArrayLiteral("\x89PNG\r\n\x1A\n"))
        return pngDamage(file);
    if (signature.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
        return jpegDamage(file);
    if (signature.startsWith("GIF87a") || signature.startsWith("GIF89a"))
        return gifDamage(file);
    if (signature.startsWith("BM"))
        return bmpDamage(file);
    if (signature.startsWith(QByteArrayLiteral("II*\0")))
        return tiffDamage(file, true);
    if (signature.startsWith(QByteArrayLiteral("MM\0*")))
        return tiffDamage(file, false);
    return {};
}

QString pictureTooLarge(const QString& path, const std::function<QSize(QSize)>& target)
{
    QImageReader reader(path);
    QSize natural = reader.size();
    if (!natural.isValid())
        return {};
    QSize decoded = natural;
    if (reader.format() == "jpeg") {
        // As the decoder picks its scale: the largest of 1/2, 1/4 and 1/8
        // that stays at least the size wanted, in the stored orientation.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        QSize wanted = target(turned ? natural.transposed() : natural);
        if (turned)
            wanted.transpose();
        if (wanted.isValid() && !wanted.isEmpty() && wanted != natural) {
            const int most = std::min(natural.width() / wanted.width(), natural.height() / wanted.height());
            const int scale = most < 2 ? 1 : most < 4 ? 2 : most < 8 ? 4 : 8;
            decoded = QSize((natural.width() + scale - 1) / scale, (natural.height() + scale - 1) / scale);
        }
    }
    const QImage::Format format = reader.imageFormat();
    const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const double bytes = double(decoded.width()) * decoded.height() * bits / 8;
    constexpr qint64 mostBytes = decodedPixelBudget * 4;
    if (bytes <= double(mostBytes))
        return {};
    return QStringLiteral("too large: reading its %1 x %2 pixels would take more than the %3 MB "
                          "a picture may use")
        .arg(natural.width())
        .arg(natural.height())
        .arg(mostBytes >> 20);
}

QString pictureFault(const QString& path)
{
    const QString damage = pictureDamage(path);
    if (!damage.isEmpty())
        return damage;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Known by the readers' looks at its first bytes, whatever its name.
    if (QImageReader::imageFormat(&file).isEmpty())
        return QStringLiteral("its contents are not a picture");
    file.seek(0);
    const QByteArray head = file.read(4);
    const QString tail = path.right(4).toLower();
    if (tail == QLatin1String(".jpg") && !head.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("its contents are not a JPEG picture");
    if (tail == QLatin1String(".gif") && !head.startsWith("GIF8"))
        return QStringLiteral("its contents are not a GIF picture");
    return {};
}

} // namespace mosaicon::platform
