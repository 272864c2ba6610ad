#include "platform/rowconversion.h"

#include "platform/jpegmark.h"
#include "platform/picturecheck.h"
#include "platform/picturedecoder.h"

#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QMap>

#include <QFile>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}
#include <png.h>

namespace mosaicon::platform {

namespace {

// The decoders' files are read through a buffer this large: a few system
// calls for a photo, and little memory.
constexpr size_t ReadBuffer = 256 << 10;
constexpr size_t WriteBuffer = 64 << 10;
// What the decoder, the smoothing and the encoder hold between them, in rows
// of the picture's width in four-byte pixels: the encoder's and decoder's
// strips of 16 rows in three planes, and the rolling rows.
constexpr qint64 HeldRows = 64;
// A JPEG comment holds at most this many bytes.
constexpr int MaxMarker = 65533;

// Where libjpeg and libpng go when they fail; a write that failed says so.
struct Failure
{
    std::jmp_buf jump;
    bool writing = false;
};

struct JpegErrors : jpeg_error_mgr
{
    Failure* failure = nullptr;
};

extern "C" void jpegFailed(j_common_ptr cinfo)
{
    std::longjmp(static_cast<JpegErrors*>(cinfo->err)->failure->jump, 1);
}

// Warnings are the whole-frame decoder's to tell, if anyone's.
extern "C" void jpegQuiet(j_common_ptr, int) {}

extern "C" void pngFailed(png_structp png, png_const_charp)
{
    std::longjmp(static_cast<Failure*>(png_get_error_ptr(png))->jump, 1);
}

extern "C" void pngQuiet(png_structp, png_const_charp) {}

struct FileDestination : jpeg_destination_mgr
{
    QFile* file = nullptr;
    Failure* failure = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(WriteBuffer);
};

void flushDestination(j_compress_ptr cinfo, size_t count)
{
    auto* dest = static_cast<FileDestination*>(cinfo->dest);
    if (dest->file->write(reinterpret_cast<const char*>(dest->buffer.data()), qint64(count)) != qint64(count)) {
        dest->failure->writing = true;
        std::longjmp(dest->failure->jump, 1);
    }
    dest->next_output_byte = dest->buffer.data();
    dest->free_in_buffer = dest->buffer.size();
}

extern "C" void destinationStarts(j_compress_ptr cinfo)
{
    auto* dest = static_cast<FileDestination*>(cinfo->dest);
    dest->next_output_byte = dest->buffer.data();
    dest->free_in_buffer = dest->buffer.size();
}

extern "C" boolean destinationFull(j_compress_ptr cinfo)
{
    flushDestination(cinfo, static_cast<FileDestination*>(cinfo->dest)->buffer.size());
    return TRUE;
}

extern "C" void destinationEnds(j_compress_ptr cinfo)
{
    auto* dest = static_cast<FileDestination*>(cinfo->dest);
    flushDestination(cinfo, dest->buffer.size() - dest->free_in_buffer);
}

// The density a picture has when its file names none.
int defaultDotsPerMeterX()
{
    static const int dpm = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    return dpm;
}

int defaultDotsPerMeterY()
{
    static const int dpm = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterY();
    return dpm;
}

// Qt's readers keep a comment or text as "key: value", or as a description.
void addText(QMap<QString, QString>& texts, const QString& comment)
{
    const qsizetype colon = comment.indexOf(QLatin1String(": "));
    if (colon == -1 || comment.indexOf(u' ') < colon)
        texts.insert(QStringLiteral("Description"), comment);
    else
        texts.insert(comment.left(colon), comment.mid(colon + 2));
}

// Whether Qt's reader would build that picture: its allocation limit bounds
// every frame it decodes.
bool withinAllocationLimit(QSize size, int bytesPerPixel)
{
    const int limitMb = QImageReader::allocationLimit();
    return limitMb <= 0 || qint64(size.width()) * size.height() * bytesPerPixel <= (qint64(limitMb) << 20);
}

} // namespace

struct RowPicture::Source
{
    enum Kind { Jpeg, Png };
    Kind kind = Jpeg;
    QString path;
    std::FILE* file = nullptr;
    QSize size;
    // Channels of a row as read: 1 (grey, or a palette's index) or 3.
    int channels = 3;
    bool indexed = false;
    std::vector<QRgb> palette;
    bool paletteGray = false;
    bool progressive = false;
    // The JPEG coefficients a progressive file holds, in bytes.
    qint64 coefficientBytes = 0;
    int dotsPerMeterX = defaultDotsPerMeterX();
    int dotsPerMeterY = defaultDotsPerMeterY();
    QMap<QString, QString> texts;
    QByteArray iccProfile;

    Failure failure;
    JpegErrors jpegErrors;
    jpeg_decompress_struct jpeg{};
    bool jpegMade = false;
    png_structp png = nullptr;
    png_infop pngInfo = nullptr;
    png_infop pngEnd = nullptr;

    jpeg_compress_struct out{};
    JpegErrors outErrors;
    FileDestination destination;
    bool outMade = false;

    ~Source()
    {
        if (outMade)
            jpeg_destroy_compress(&out);
        if (jpegMade)
            jpeg_destroy_decompress(&jpeg);
        if (png)
            png_destroy_read_struct(&png, &pngInfo, &pngEnd);
        if (file)
            std::fclose(file);
    }

    bool openFile()
    {
        file = std::fopen(QFile::encodeName(path).constData(), "rb");
        if (!file)
            return false;
        std::setvbuf(file, nullptr, _IOFBF, ReadBuffer);
        return true;
    }

    bool openJpeg();
    bool openPng();
};

bool RowPicture::Source::openJpeg()
{
    // The whole-frame decoder turns a picture by its EXIF orientation.
    QImageReader header(path);
    header.setDecideFormatFromContent(true);
    if (header.transformation() != QImageIOHandler::TransformationNone)
        return false;
    if (!openFile())
        return false;
    jpeg.err = jpeg_std_error(&jpegErrors);
    jpegErrors.error_exit = jpegFailed;
    jpegErrors.emit_message = jpegQuiet;
    jpegErrors.failure = &failure;
    if (setjmp(failure.jump))
        return false;
    jpeg_create_decompress(&jpeg);
    jpegMade = true;
    jpeg_stdio_src(&jpeg, file);
    jpeg_save_markers(&jpeg, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&jpeg, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&jpeg, TRUE) != JPEG_HEADER_OK)
        return false;
    // CMYK is turned into RGB by the whole-frame decoder's own rule.
    if (jpeg.out_color_space == JCS_GRAYSCALE && jpeg.num_components == 1)
        channels = 1;
    else if (jpeg.out_color_space == JCS_RGB && jpeg.num_components == 3)
        channels = 3;
    else
        return false;
    size = QSize(int(jpeg.image_width), int(jpeg.image_height));
    if (size.isEmpty() || !withinAllocationLimit(size, channels == 1 ? 1 : 4))
        return false;
    for (jpeg_saved_marker_ptr marker = jpeg.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_COM) {
            addText(texts, QString::fromUtf8(reinterpret_cast<const char*>(marker->data), marker->data_length));
        } else if (marker->marker == JPEG_APP0 + 2 && marker->data_length > 128 + 4 + 14 &&
                   std::memcmp(marker->data, "ICC_PROFILE", 12) == 0) {
            iccProfile.append(reinterpret_cast<const char*>(marker->data) + 14, marker->data_length - 14);
        }
    }
    if (!iccProfile.isEmpty()) {
        const QColorSpace space = QColorSpace::fromIccProfile(iccProfile);
        iccProfile = space.isValid() ? space.iccProfile() : QByteArray();
    }
    if (jpeg.density_unit == 1 || jpeg.density_unit == 2) {
        const double perMeter = jpeg.density_unit == 1 ? 100. / 2.54 : 100.;
        if (const int x = int(perMeter * jpeg.X_density))
            dotsPerMeterX = x;
        if (const int y = int(perMeter * jpeg.Y_density))
            dotsPerMeterY = y;
    }
    progressive = jpeg_has_multiple_scans(&jpeg);
    if (progressive) {
        for (int c = 0; c < jpeg.num_components; ++c) {
            const jpeg_component_info& comp = jpeg.comp_info[c];
            const qint64 across = (qint64(jpeg.image_width) * comp.h_samp_factor + 8 * jpeg.max_h_samp_factor - 1) /
                                  (8 * jpeg.max_h_samp_factor);
            const qint64 down = (qint64(jpeg.image_height) * comp.v_samp_factor + 8 * jpeg.max_v_samp_factor - 1) /
                                (8 * jpeg.max_v_samp_factor);
            coefficientBytes += across * down * DCTSIZE2 * qint64(sizeof(JCOEF));
        }
    }
    return true;
}

bool RowPicture::Source::openPng()
{
    if (!openFile())
        return false;
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, pngFailed, pngQuiet);
    if (!png)
        return false;
    pngInfo = png_create_info_struct(png);
    pngEnd = png_create_info_struct(png);
    if (!pngInfo || !pngEnd)
        return false;
    if (setjmp(failure.jump))
        return false;
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // As the whole-frame decoder reads it.
    png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    png_init_io(png, file);
    png_read_info(png, pngInfo);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    int interlace = 0;
    png_get_IHDR(png, pngInfo, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE || png_get_valid(png, pngInfo, PNG_INFO_tRNS) || width > 0x7FFFFFFF ||
        height > 0x7FFFFFFF)
        return false;
    size = QSize(int(width), int(height));
    if (colorType == PNG_COLOR_TYPE_GRAY && depth == 8) {
        channels = 1;
    } else if (colorType == PNG_COLOR_TYPE_RGB && depth == 8) {
        channels = 3;
    } else if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colors = nullptr;
        int count = 0;
        // One bit a pixel is read as a two-colour picture.
        if (!png_get_PLTE(png, pngInfo, &colors, &count) || count > 256 || (depth == 1 && count != 2))
            return false;
        if (depth < 8)
            png_set_packing(png);
        channels = 1;
        indexed = true;
        paletteGray = true;
        for (int i = 0; i < count; ++i) {
            palette.push_back(qRgb(colors[i].red, colors[i].green, colors[i].blue));
            paletteGray = paletteGray && qIsGray(palette.back());
        }
    } else {
        return false;
    }
    if (size.isEmpty() || !withinAllocationLimit(size, channels == 3 ? 4 : 1))
        return false;
    png_read_update_info(png, pngInfo);
    if (png_get_rowbytes(png, pngInfo) != png_size_t(width) * png_size_t(channels))
        return false;

    // The colour space as the whole-frame decoder takes it: a valid profile,
    // else sRGB; a bare gamma is left to it.
    bool spaced = false;
    if (png_get_valid(png, pngInfo, PNG_INFO_iCCP)) {
        png_charp name = nullptr;
        int compression = 0;
        png_bytep data = nullptr;
        png_uint_32 length = 0;
        png_get_iCCP(png, pngInfo, &name, &compression, &data, &length);
        const QColorSpace space =
            QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(length)));
        if (space.isValid()) {
            iccProfile = space.iccProfile();
            spaced = true;
        }
    }
    if (!spaced && png_get_valid(png, pngInfo, PNG_INFO_sRGB)) {
        int intent = -1;
        png_get_sRGB(png, pngInfo, &intent);
        if (intent >= 0 && intent <= 3) {
            iccProfile = QColorSpace(QColorSpace::SRgb).iccProfile();
            spaced = true;
        }
    }
    if (!spaced && png_get_valid(png, pngInfo, PNG_INFO_gAMA))
        return false;

    png_textp text = nullptr;
    int textCount = 0;
    png_get_text(png, pngInfo, &text, &textCount);
    for (int i = 0; i < textCount; ++i) {
        const QString key = QString::fromLatin1(text[i].key);
        texts.insert(key, text[i].itxt_length
                              ? QString::fromUtf8(text[i].text, qsizetype(text[i].itxt_length))
                              : QString::fromLatin1(text[i].text, qsizetype(text[i].text_length)));
    }
    if (const int x = int(png_get_x_pixels_per_meter(png, pngInfo)))
        dotsPerMeterX = x;
    if (const int y = int(png_get_y_pixels_per_meter(png, pngInfo)))
        dotsPerMeterY = y;
    return true;
}

RowPicture::RowPicture() = default;
RowPicture::~RowPicture() = default;

bool RowPicture::open(const QString& path)
{
    return open(path, true);
}

bool RowPicture::open(const QString& path, bool checkStructure)
{
    m_source.reset();
    if (checkStructure && !pictureDamage(path).isEmpty())
        return false;
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return false;
    const QByteArray signature = probe.read(8);
    probe.close();
    auto source = std::make_unique<Source>();
    source->path = path;
    bool opened = false;
    if (signature.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"))) {
        source->kind = Source::Jpeg;
        opened = source->openJpeg();
    } else if (signature == QByteArrayLiteral("\x89PNG\r\n\x1A\n")) {
        source->kind = Source::Png;
        opened = source->openPng();
    }
    if (opened)
        m_source = std::move(source);
    return opened;
}

QSize RowPicture::size() const
{
    return m_source ? m_source->size : QSize();
}

qint64 RowPicture::heldPixels(const QString& path, const JpegSettings& settings)
{
    RowPicture picture;
    // A weight needs no check of the whole file: the conversion checks it once.
    if (!picture.open(path, false))
        return 0;
    const Source& s = *picture.m_source;
    qint64 bytes = HeldRows * s.size.width() * 4 + s.coefficientBytes;
    // An optimised or progressive output is written from all its coefficients:
    // full-size luma and quarter-size chroma, two bytes each.
    if (settings.optimize || settings.progressive)
        bytes += qint64(s.size.width()) * s.size.height() * (s.channels == 1 && !s.indexed ? 2 : 3);
    return (bytes + 3) / 4;
}

namespace {

// Qt's writer's density: whole dots an inch when that is the closer fit,
// else dots a centimetre.
void setDensity(jpeg_compress_struct& out, int dpmX, int dpmY)
{
    const double inchX = dpmX * 2.54 / 100.;
    const double inchY = dpmY * 2.54 / 100.;
    const double diffInch = qAbs(inchX - qRound(inchX)) + qAbs(inchY - qRound(inchY));
    const double diffCm = (qAbs(dpmX / 100. - qRound(dpmX / 100.)) + qAbs(dpmY / 100. - qRound(dpmY / 100.))) * 2.54;
    if (diffInch < diffCm) {
        out.density_unit = 1;
        out.X_density = UINT16(qRound(inchX));
        out.Y_density = UINT16(qRound(inchY));
    } else {
        out.density_unit = 2;
        out.X_density = UINT16((dpmX + 50) / 100);
        out.Y_density = UINT16((dpmY + 50) / 100);
    }
}

// The comments Qt's writer leaves, one a text in the order of their keys,
// then, for a colour picture, its colour profile in as many APP2 segments as
// it takes.
QList<QPair<int, QByteArray>> headerMarkers(QMap<QString, QString> texts, const QByteArray& profile, bool gray)
{
    QList<QPair<int, QByteArray>> markers;
    // A mark the picture carried from elsewhere never makes this file pass for another's.
    if (texts.contains(markKey()))
        texts.insert(markKey(), QString());
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        QByteArray comment = it.key().toUtf8() + ": " + it.value().toUtf8();
        comment.truncate(MaxMarker);
        markers.append({JPEG_COM, comment});
    }
    if (gray)
        return markers;
    constexpr int most = MaxMarker - 14;
    const int count = int((profile.size() + most - 1) / most);
    for (int marker = 1, at = 0; marker <= count; ++marker) {
        const int length = int(qMin<qsizetype>(profile.size() - at, most));
        markers.append({JPEG_APP0 + 2, QByteArray("ICC_PROFILE", 12) + char(marker) + char(count) +
                                           profile.mid(at, length)});
        at += length;
    }
    return markers;
}

// The 3x3 [1 2 1] x [1 2 1] / 16 blur of smoothed(), row by row: each row is
// written once the row below it is read.
class RollingBlur
{
public:
    RollingBlur(int width, int channels, int strength)
        : m_width(width), m_channels(channels), m_strength(strength), m_sums{}, m_rows{}
    {
        const size_t size = size_t(width) * size_t(channels);
        for (auto& sums : m_sums)
            sums.resize(size);
        for (auto& row : m_rows)
            row.resize(size);
        m_out.resize(size);
    }

    // The buffer the next row is read into.
    uchar* nextRow() { return m_rows[m_read % 2].data(); }

    // Takes the row just read; gives the blurred row before it, or null.
    const uchar* push()
    {
        sum(m_rows[m_read % 2].data(), m_sums[m_read % 3].data());
        ++m_read;
        if (m_read < 2)
            return nullptr;
        return blurred(m_read - 2, m_read - 1);
    }

    // The last row, blurred with itself below it.
    const uchar* last() { return blurred(m_read - 1, m_read - 1); }

private:
    void sum(const uchar* row, quint16* sums) const
    {
        const int c = m_channels;
        for (int x = 0; x < m_width; ++x) {
            const int l = qMax(x - 1, 0) * c;
            const int r = qMin(x + 1, m_width - 1) * c;
            for (int k = 0; k < c; ++k)
                sums[x * c + k] = quint16(row[l + k] + 2 * row[x * c + k] + row[r + k]);
        }
    }

    const uchar* blurred(int y, int below)
    {
        const quint16* above = m_sums[size_t(qMax(y - 1, 0) % 3)].data();
        const quint16* here = m_sums[size_t(y % 3)].data();
        const quint16* under = m_sums[size_t(below % 3)].data();
        const uchar* original = m_rows[size_t(y % 2)].data();
        const int keep = 100 - m_strength;
        const size_t size = m_out.size();
        for (size_t i = 0; i < size; ++i) {
            const int blur = (above[i] + 2 * here[i] + under[i] + 8) >> 4;
            m_out[i] = uchar((original[i] * keep + blur * m_strength + 50) / 100);
        }
        return m_out.data();
    }

    int m_width;
    int m_channels;
    int m_strength;
    int m_read = 0;
    std::array<std::vector<quint16>, 3> m_sums;
    std::array<std::vector<uchar>, 2> m_rows;
    std::vector<uchar> m_out;
};

} // namespace

RowPicture::Written RowPicture::writeJpeg(const QString& output, const JpegSettings& settings, Flush flush,
                                          QString* error)
{
    if (!m_source)
        return Written::ReadFailed;
    Source& s = *m_source;
    const int width = s.size.width();
    const int height = s.size.height();
    // A smoothed picture is blurred in RGB, whatever its palette: only a grey
    // file stays grey then.
    const bool smoothing = settings.smoothing > 0;
    // Constant across the jumps of a failed read or write.
    const volatile bool gray = s.indexed ? s.paletteGray && !smoothing : s.channels == 1;
    const volatile int channels = gray ? 1 : 3;
    std::vector<uchar> read(size_t(width) * size_t(s.channels));
    std::vector<uchar> row(size_t(width) * size_t(channels));
    RollingBlur blur(smoothing ? width : 1, channels, settings.smoothing);
    const QList<QPair<int, QByteArray>> markers = headerMarkers(s.texts, s.iccProfile, gray);
    tell_decode(s.path);

    ReplacingFile file(output);
    if (!file.open()) {
        *error = withFileName(output, file.errorString(), "save");
        return Written::WriteFailed;
    }
    s.destination.file = &file.file();
    s.destination.failure = &s.failure;
    s.destination.init_destination = destinationStarts;
    s.destination.empty_output_buffer = destinationFull;
    s.destination.term_destination = destinationEnds;
    s.out.err = jpeg_std_error(&s.outErrors);
    s.outErrors.error_exit = jpegFailed;
    s.outErrors.emit_message = jpegQuiet;
    s.outErrors.failure = &s.failure;
    s.failure.writing = false;

    if (setjmp(s.failure.jump)) {
        file.cancel();
        if (!s.failure.writing)
            return Written::ReadFailed;
        *error = withFileName(output, file.errorString(), "save");
        return Written::WriteFailed;
    }
    jpeg_create_compress(&s.out);
    s.outMade = true;
    s.out.dest = &s.destination;
    s.out.image_width = JDIMENSION(width);
    s.out.image_height = JDIMENSION(height);
    s.out.input_components = channels;
    s.out.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&s.out);
    setDensity(s.out, s.dotsPerMeterX, s.dotsPerMeterY);
    if (settings.optimize)
        s.out.optimize_coding = TRUE;
    if (settings.progressive)
        jpeg_simple_progression(&s.out);
    jpeg_set_quality(&s.out, qBound(1, settings.quality, 100), TRUE);

    if (s.kind == Source::Jpeg)
        jpeg_start_decompress(&s.jpeg);
    jpeg_start_compress(&s.out, TRUE);
    for (const auto& [marker, body] : markers)
        jpeg_write_marker(&s.out, marker, reinterpret_cast<const JOCTET*>(body.constData()), unsigned(body.size()));

    const auto readRow = [&](uchar* into) {
        if (s.kind == Source::Jpeg) {
            JSAMPROW rows[1] = {into};
            jpeg_read_scanlines(&s.jpeg, rows, 1);
            return;
        }
        png_read_row(s.png, s.indexed ? read.data() : into, nullptr);
        if (!s.indexed)
            return;
        const int colors = int(s.palette.size());
        for (int x = 0; x < width; ++x) {
            const int index = read[size_t(x)];
            // Beyond the palette the whole-frame decoder's colour is its own.
            if (index >= colors) {
                s.failure.writing = false;
                std::longjmp(s.failure.jump, 1);
            }
            const QRgb color = s.palette[size_t(index)];
            if (channels == 1) {
                into[x] = uchar(qRed(color));
            } else {
                into[3 * x] = uchar(qRed(color));
                into[3 * x + 1] = uchar(qGreen(color));
                into[3 * x + 2] = uchar(qBlue(color));
            }
        }
    };
    const auto writeRow = [&](const uchar* pixels) {
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(pixels)};
        jpeg_write_scanlines(&s.out, rows, 1);
    };
    for (int y = 0; y < height; ++y) {
        if (!smoothing) {
            readRow(row.data());
            writeRow(row.data());
            continue;
        }
        readRow(blur.nextRow());
        if (const uchar* done = blur.push())
            writeRow(done);
    }
    if (smoothing)
        writeRow(blur.last());

    if (s.kind == Source::Jpeg) {
        jpeg_finish_decompress(&s.jpeg);
    } else {
        png_read_end(s.png, s.pngEnd);
        // Texts after the picture's rows are in the whole-frame decoder's
        // picture, and would have been written before them.
        png_textp text = nullptr;
        int textCount = 0;
        if (png_get_text(s.png, s.pngEnd, &text, &textCount) > 0 && textCount > 0) {
            s.failure.writing = false;
            std::longjmp(s.failure.jump, 1);
        }
    }
    jpeg_finish_compress(&s.out);
    if (!file.commit(flush)) {
        *error = withFileName(output, file.errorString(), "save");
        return Written::WriteFailed;
    }
    return Written::Done;
}

} // namespace mosaicon::platform
