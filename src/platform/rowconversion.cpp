#include "platform/rowconversion.h"

#include "platform/picturecheck.h"
#include "platform/picturedecoder.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>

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
// What the decoder, the smoothing and the encoder hold between them, in rows
// of the picture's width in four-byte pixels: the encoder's and decoder's
// strips of 16 rows in three planes, and the rolling rows.
constexpr qint64 HeldRows = 64;

// Where libjpeg and libpng go when they fail.
struct Failure
{
    std::jmp_buf jump;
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
    JpegMetadata metadata;

    Failure failure;
    JpegErrors jpegErrors;
    jpeg_decompress_struct jpeg{};
    bool jpegMade = false;
    png_structp png = nullptr;
    png_infop pngInfo = nullptr;
    png_infop pngEnd = nullptr;

    ~Source()
    {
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
    bool startReading();
    // A row as the picture holds it, a palette's indexes turned into its
    // colours: grey, or red, green and blue when gray is false.
    bool readRow(uchar* into, std::vector<uchar>& indexes, bool gray);
    bool finishReading();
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
            addText(metadata.texts, QString::fromUtf8(reinterpret_cast<const char*>(marker->data), marker->data_length));
        } else if (marker->marker == JPEG_APP0 + 2 && marker->data_length > 128 + 4 + 14 &&
                   std::memcmp(marker->data, "ICC_PROFILE", 12) == 0) {
            metadata.iccProfile.append(reinterpret_cast<const char*>(marker->data) + 14, marker->data_length - 14);
        }
    }
    if (!metadata.iccProfile.isEmpty()) {
        const QColorSpace space = QColorSpace::fromIccProfile(metadata.iccProfile);
        metadata.iccProfile = space.isValid() ? space.iccProfile() : QByteArray();
    }
    if (jpeg.density_unit == 1 || jpeg.density_unit == 2) {
        const double perMeter = jpeg.density_unit == 1 ? 100. / 2.54 : 100.;
        metadata.dotsPerMeterX = int(perMeter * jpeg.X_density);
        metadata.dotsPerMeterY = int(perMeter * jpeg.Y_density);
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
            metadata.iccProfile = space.iccProfile();
            spaced = true;
        }
    }
    if (!spaced && png_get_valid(png, pngInfo, PNG_INFO_sRGB)) {
        int intent = -1;
        png_get_sRGB(png, pngInfo, &intent);
        if (intent >= 0 && intent <= 3) {
            metadata.iccProfile = QColorSpace(QColorSpace::SRgb).iccProfile();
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
        metadata.texts.insert(key, text[i].itxt_length
                              ? QString::fromUtf8(text[i].text, qsizetype(text[i].itxt_length))
                              : QString::fromLatin1(text[i].text, qsizetype(text[i].text_length)));
    }
    metadata.dotsPerMeterX = int(png_get_x_pixels_per_meter(png, pngInfo));
    metadata.dotsPerMeterY = int(png_get_y_pixels_per_meter(png, pngInfo));
    return true;
}

bool RowPicture::Source::startReading()
{
    if (setjmp(failure.jump))
        return false;
    if (kind == Jpeg)
        jpeg_start_decompress(&jpeg);
    return true;
}

bool RowPicture::Source::readRow(uchar* into, std::vector<uchar>& indexes, bool gray)
{
    if (setjmp(failure.jump))
        return false;
    uchar* row = indexed ? indexes.data() : into;
    if (kind == Jpeg) {
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&jpeg, rows, 1);
    } else {
        png_read_row(png, row, nullptr);
    }
    if (!indexed)
        return true;
    const size_t colors = palette.size();
    for (size_t x = 0, width = size_t(size.width()); x < width; ++x) {
        // Beyond the palette the whole-frame decoder's colour is its own.
        if (indexes[x] >= colors)
            return false;
        const QRgb color = palette[indexes[x]];
        if (gray) {
            into[x] = uchar(qRed(color));
        } else {
            into[3 * x] = uchar(qRed(color));
            into[3 * x + 1] = uchar(qGreen(color));
            into[3 * x + 2] = uchar(qBlue(color));
        }
    }
    return true;
}

bool RowPicture::Source::finishReading()
{
    if (setjmp(failure.jump))
        return false;
    if (kind == Jpeg) {
        jpeg_finish_decompress(&jpeg);
        return true;
    }
    png_read_end(png, pngEnd);
    // Texts after the picture's rows are in the whole-frame decoder's
    // picture, and would have been written before them.
    png_textp text = nullptr;
    int textCount = 0;
    return png_get_text(png, pngEnd, &text, &textCount) == 0 || textCount == 0;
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
    // Checked once it is known to stream: a picture that does not is checked
    // by the whole-frame decoder, and a damaged one is told by it.
    if (!opened || (checkStructure && !pictureDamage(path).isEmpty()))
        return false;
    m_source = std::move(source);
    return true;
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
    const bool gray = s.indexed ? s.paletteGray && !smoothing : s.channels == 1;
    std::vector<uchar> indexes(s.indexed ? size_t(width) : 0);
    std::vector<uchar> row(smoothing ? 0 : size_t(width) * (gray ? 1 : 3));
    RowSmoother smoother(smoothing ? width : 0, gray ? 1 : 3, settings.smoothing);
    tell_decode(s.path);

    ReplacingFile file(output);
    if (!file.open()) {
        *error = withFileName(output, file.errorString(), "save");
        return Written::WriteFailed;
    }
    const auto readFailed = [&] {
        file.cancel();
        return Written::ReadFailed;
    };
    const auto writeFailed = [&] {
        const QString why = file.errorString();
        file.cancel();
        *error = withFileName(output, why.isEmpty() ? QStringLiteral("the JPEG encoder failed") : why, "save");
        return Written::WriteFailed;
    };
    JpegRowWriter writer;
    if (!s.startReading())
        return readFailed();
    if (!writer.start(file.file(), s.size, gray, s.metadata, settings))
        return writeFailed();
    for (int y = 0; y < height; ++y) {
        uchar* into = smoothing ? smoother.nextRow() : row.data();
        if (!s.readRow(into, indexes, gray))
            return readFailed();
        const uchar* out = smoothing ? smoother.push() : into;
        if (out && !writer.writeRow(out))
            return writeFailed();
    }
    if (smoothing && !writer.writeRow(smoother.last()))
        return writeFailed();
    if (!s.finishReading())
        return readFailed();
    if (!writer.finish())
        return writeFailed();
    if (!file.commit(flush)) {
        *error = withFileName(output, file.errorString(), "save");
        return Written::WriteFailed;
    }
    return Written::Done;
}

} // namespace mosaicon::platform
