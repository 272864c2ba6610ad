/*
 * Encodes pictures as JPEG in two ways. encodeJpeg hands a whole QImage, smoothed first if asked,
 * to Qt's writer and returns the bytes. JpegRowWriter instead drives libjpeg row by row straight
 * to a QIODevice through a 64 KB buffer: start() once, then writeRow() for each row top to bottom,
 * then finish(). A libjpeg error long-jumps back into start() or step(), which mark the writer
 * failed so every later call returns false. RowSmoother gives the row writer the same 3x3 blur as
 * smoothed(), holding only three rows of sums.
 */
#include "platform/jpegwriter.h"

#include "platform/jpegmark.h"

#include <QBuffer>
#include <QColorSpace>
#include <QIODevice>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QPair>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <utility>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace mosaicon::platform {

namespace {

// A picture made from another keeps what its file said about it: its colour
// profile, density and texts, so that its colours and size in print do not
// depend on whether it was smoothed or flattened.
QImage withMetadataOf(QImage made, const QImage& source)
{
    // Only the metadata is copied; the pixels of made stay as they are.
    made.setColorSpace(source.colorSpace());
    made.setDotsPerMeterX(source.dotsPerMeterX());
    made.setDotsPerMeterY(source.dotsPerMeterY());
    made.setOffset(source.offset());
    for (const QString& key : source.textKeys())
        made.setText(key, source.text(key));
    return made;
}

// A JPEG comment or segment holds at most this many bytes.
constexpr int MaxMarker = 65533;
// Size of the row writer's output buffer, sent to the device each time libjpeg fills it.
constexpr size_t WriteBuffer = 64 << 10;

// Qt's writer's density: whole dots an inch when that is the closer fit,
// else dots a centimetre.
void setDensity(jpeg_compress_struct& out, int dpmX, int dpmY)
{
    // Dots a metre to dots an inch. For example, 3780 dpm gives 96.012 dpi, off by 0.024 over both
    // axes; as 37.8 dots a cm it is off by 0.4 × 2.54 = 1.016, so inches win and 96 is written.
    const double inchX = dpmX * 2.54 / 100.;
    const double inchY = dpmY * 2.54 / 100.;
    const double diffInch = qAbs(inchX - qRound(inchX)) + qAbs(inchY - qRound(inchY));
    // The centimetre error is scaled by 2.54 so both errors are in dots an inch and can be
    // compared.
    const double diffCm = (qAbs(dpmX / 100. - qRound(dpmX / 100.)) + qAbs(dpmY / 100. - qRound(dpmY / 100.))) * 2.54;
    if (diffInch < diffCm) {
        // JFIF density units: 1 is dots an inch, 2 dots a centimetre.
        out.density_unit = 1;
        out.X_density = UINT16(qRound(inchX));
        out.Y_density = UINT16(qRound(inchY));
    } else {
        out.density_unit = 2;
        // Adding 50 before dividing by 100 rounds to the nearest whole dot a centimetre.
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
        // A longer text loses its end rather than overflowing the segment.
        comment.truncate(MaxMarker);
        markers.append({JPEG_COM, comment});
    }
    // A grey picture gets no colour profile segments.
    if (gray)
        return markers;
    // Each APP2 body spends 14 bytes on "ICC_PROFILE" with its NUL (12), a sequence number and the
    // count. A 100000-byte profile takes count 2, as 65519 then 34481 bytes; an empty profile
    // writes no segment.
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

} // namespace

// The background is filled first and the picture drawn over it, so transparent pixels show the
// background; RGB32 keeps no alpha.
QImage flattened(const QImage& image, const QColor& background)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(background);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return withMetadataOf(std::move(flat), image);
}

// A 3x3 [1 2 1] x [1 2 1] / 16 blur, done as two passes over rolling rows of
// horizontal sums, blended with the original by strength / 100.
QImage smoothed(const QImage& source, int strength)
{
    // Remembered so that the result is turned back to grey at the end.
    const bool gray = source.format() == QImage::Format_Grayscale8;
    const QImage in = source.convertToFormat(QImage::Format_RGB32);
    const int w = in.width();
    const int h = in.height();
    QImage out(w, h, QImage::Format_RGB32);

    // Three rolling rows of horizontal sums, three channels a pixel; a sum is at most 4 × 255 =
    // 1020, which fits in 16 bits.
    std::array<std::vector<quint16>, 3> buffers;
    for (auto& buffer : buffers)
        buffer.resize(size_t(w) * 3);
    auto horizontal = [&](int y, quint16* sums) {
        const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Edge pixels repeat themselves: x - 1 and x + 1 are clamped to the row.
            const QRgb l = line[qMax(x - 1, 0)];
            const QRgb m = line[x];
            const QRgb r = line[qMin(x + 1, w - 1)];
            sums[3 * x] = quint16(qRed(l) + 2 * qRed(m) + qRed(r));
            sums[3 * x + 1] = quint16(qGreen(l) + 2 * qGreen(m) + qGreen(r));
            sums[3 * x + 2] = quint16(qBlue(l) + 2 * qBlue(m) + qBlue(r));
        }
    };

    quint16* above = buffers[0].data();
    quint16* here = buffers[1].data();
    quint16* below = buffers[2].data();
    horizontal(0, here);
    // The top row's row above is itself. For a one-row picture, below is row 0 too.
    std::copy(here, here + size_t(w) * 3, above);
    horizontal(qMin(1, h - 1), below);

    // Strength 0 keeps the original and 100 gives the full blur. For example, original 100,
    // blurred 200 and strength 25 give (7500 + 5000 + 50) / 100 = 125.
    const int keep = 100 - strength;
    auto blend = [&](int original, int blurred) {
        return (original * keep + blurred * strength + 50) / 100;
    };
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int i = 3 * x;
            // The vertical weights 1 2 1 on sums already weighing 4 total 16; adding 8 and
            // shifting by 4 is a rounded division.
            const int r = (above[i] + 2 * here[i] + below[i] + 8) >> 4;
            const int g = (above[i + 1] + 2 * here[i + 1] + below[i + 1] + 8) >> 4;
            const int b = (above[i + 2] + 2 * here[i + 2] + below[i + 2] + 8) >> 4;
            dst[x] = qRgb(blend(qRed(src[x]), r), blend(qGreen(src[x]), g),
                          blend(qBlue(src[x]), b));
        }
        // Rotates the buffers: the old above's memory takes the next row, and the last row reuses
        // row h - 1 as its below.
        if (y + 1 < h) {
            std::swap(above, here);
            std::swap(here, below);
            horizontal(qMin(y + 2, h - 1), below);
        }
    }
    // Converted before its colour profile is set: the conversion to grey would follow the profile.
    return withMetadataOf(gray ? out.convertToFormat(QImage::Format_Grayscale8) : std::move(out), source);
}

bool encodeJpeg(const QImage& picture, const JpegSettings& settings, QByteArray* bytes, QString* error)
{
    QImage image = picture;
    if (settings.smoothing > 0)
        image = smoothed(image, settings.smoothing);
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, QByteArrayLiteral("jpeg"));
    // A quality of 0 is written as 1.
    writer.setQuality(qMax(1, settings.quality));
    writer.setOptimizedWrite(settings.optimize);
    writer.setProgressiveScanWrite(settings.progressive);
    // A mark the picture carried from elsewhere never makes this file pass for another's.
    if (image.textKeys().contains(markKey()))
        writer.setText(markKey(), QString());
    // On failure bytes is left untouched and error gets the writer's message.
    if (!writer.write(image)) {
        *error = writer.errorString();
        return false;
    }
    *bytes = encoded.data();
    return true;
}

namespace {

// libjpeg's error manager with the jump target that rowWriterFailed returns to.
struct RowErrors : jpeg_error_mgr
{
    std::jmp_buf jump;
};

struct RowDestination : jpeg_destination_mgr
{
    QIODevice* device = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(WriteBuffer);
};

// libjpeg's error_exit must not return, so it jumps to the setjmp in start() or step().
extern "C" void rowWriterFailed(j_common_ptr cinfo)
{
    std::longjmp(static_cast<RowErrors*>(cinfo->err)->jump, 1);
}

// libjpeg's warnings and trace messages are dropped.
extern "C" void rowWriterQuiet(j_common_ptr, int) {}

// A short write counts as a library failure and jumps out the same way; otherwise the whole buffer
// is free again.
void writeOut(j_compress_ptr cinfo, size_t count)
{
    auto* dest = static_cast<RowDestination*>(cinfo->dest);
    if (dest->device->write(reinterpret_cast<const char*>(dest->buffer.data()), qint64(count)) != qint64(count))
        rowWriterFailed(reinterpret_cast<j_common_ptr>(cinfo));
    dest->next_output_byte = dest->buffer.data();
    dest->free_in_buffer = dest->buffer.size();
}

extern "C" void destinationStarts(j_compress_ptr cinfo)
{
    auto* dest = static_cast<RowDestination*>(cinfo->dest);
    dest->next_output_byte = dest->buffer.data();
    dest->free_in_buffer = dest->buffer.size();
}

extern "C" boolean destinationFull(j_compress_ptr cinfo)
{
    // The whole buffer is full. Returning TRUE tells libjpeg it was emptied, so compression never
    // suspends.
    writeOut(cinfo, static_cast<RowDestination*>(cinfo->dest)->buffer.size());
    return TRUE;
}

extern "C" void destinationEnds(j_compress_ptr cinfo)
{
    auto* dest = static_cast<RowDestination*>(cinfo->dest);
    // Only the filled part of the buffer is written at the end.
    writeOut(cinfo, dest->buffer.size() - dest->free_in_buffer);
}

// The density of a new picture.
QSize newPictureDensity()
{
    // The density a default QImage gets, used for an axis whose metadata density is 0.
    static const QImage fresh(1, 1, QImage::Format_RGB32);
    return QSize(fresh.dotsPerMeterX(), fresh.dotsPerMeterY());
}

} // namespace

struct JpegRowWriter::State
{
    // Zero-initialised. made records whether jpeg_create_compress ran, so the destructor only
    // destroys a compressor that exists.
    jpeg_compress_struct out{};
    RowErrors errors;
    RowDestination destination;
    bool made = false;
    bool failed = false;

    ~State()
    {
        if (made)
            jpeg_destroy_compress(&out);
    }
};

JpegRowWriter::JpegRowWriter() : d(std::make_unique<State>()) {}
JpegRowWriter::~JpegRowWriter() = default;

bool JpegRowWriter::start(QIODevice& device, QSize size, bool gray, const JpegMetadata& metadata,
                          const JpegSettings& settings)
{
    State& s = *d;
    // The markers and density are built before setjmp: after it only library calls and plain
    // assignments run, so a jump skips no destructor.
    const QList<QPair<int, QByteArray>> markers = headerMarkers(metadata.texts, metadata.iccProfile, gray);
    const QSize density = newPictureDensity();
    s.destination.device = &device;
    s.destination.init_destination = destinationStarts;
    s.destination.empty_output_buffer = destinationFull;
    s.destination.term_destination = destinationEnds;
    s.out.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = rowWriterFailed;
    s.errors.emit_message = rowWriterQuiet;
    // A nonzero return means a library call below failed and jumped back here.
    if (setjmp(s.errors.jump)) {
        s.failed = true;
        return false;
    }
    jpeg_create_compress(&s.out);
    s.made = true;
    s.out.dest = &s.destination;
    s.out.image_width = JDIMENSION(size.width());
    s.out.image_height = JDIMENSION(size.height());
    s.out.input_components = gray ? 1 : 3;
    s.out.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // Must follow the colour space and component count and come before the settings that override
    // its defaults.
    jpeg_set_defaults(&s.out);
    setDensity(s.out, metadata.dotsPerMeterX ? metadata.dotsPerMeterX : density.width(),
               metadata.dotsPerMeterY ? metadata.dotsPerMeterY : density.height());
    if (settings.optimize)
        s.out.optimize_coding = TRUE;
    if (settings.progressive)
        jpeg_simple_progression(&s.out);
    // Quality is clamped to 1-100; TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&s.out, qBound(1, settings.quality, 100), TRUE);
    jpeg_start_compress(&s.out, TRUE);
    // libjpeg takes extra markers only after jpeg_start_compress and before the first row.
    for (const auto& [marker, body] : markers)
        jpeg_write_marker(&s.out, marker, reinterpret_cast<const JOCTET*>(body.constData()), unsigned(body.size()));
    return true;
}

// The encoder reports a failure by a jump back here; the step calls the
// library alone, so the jump skips no destructor.
template<typename Step>
bool JpegRowWriter::step(Step libraryCalls)
{
    State& s = *d;
    // Does nothing after a failure or before start() created the compressor.
    if (s.failed || !s.made)
        return false;
    if (setjmp(s.errors.jump)) {
        s.failed = true;
        return false;
    }
    libraryCalls();
    return true;
}

bool JpegRowWriter::writeRow(const uchar* row)
{
    return step([&] {
        // libjpeg wants a non-const row but only reads it: width × components bytes, RGB or grey.
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(row)};
        jpeg_write_scanlines(&d->out, rows, 1);
    });
}

bool JpegRowWriter::finish()
{
    // Compresses what is left and, through destinationEnds, writes the last buffer out.
    return step([&] { jpeg_finish_compress(&d->out); });
}

RowSmoother::RowSmoother(int width, int channels, int strength)
    : m_width(width), m_channels(channels), m_strength(strength)
{
    // Three rows of sums and two original rows, each width × channels long.
    const size_t size = size_t(width) * size_t(channels);
    for (auto& sums : m_sums)
        sums.resize(size);
    for (auto& row : m_rows)
        row.resize(size);
    m_out.resize(size);
}

const uchar* RowSmoother::push()
{
    // Sums the row in slot m_read % 2 into sum slot m_read % 3. The first push returns null; the
    // second returns row 0 blurred, with row 1 below and row 0 as its own row above.
    sum(m_rows[size_t(m_read % 2)].data(), m_sums[size_t(m_read % 3)].data());
    ++m_read;
    return m_read < 2 ? nullptr : blurred(m_read - 2, m_read - 1);
}

void RowSmoother::sum(const uchar* row, quint16* sums) const
{
    const int c = m_channels;
    for (int x = 0; x < m_width; ++x) {
        const int l = qMax(x - 1, 0) * c;
        const int r = qMin(x + 1, m_width - 1) * c;
        for (int k = 0; k < c; ++k)
            sums[x * c + k] = quint16(row[l + k] + 2 * row[x * c + k] + row[r + k]);
    }
}

const uchar* RowSmoother::blurred(int y, int below)
{
    // Row 0 uses itself as its row above. Three sum slots suffice because only rows y - 1, y and
    // below are read.
    const quint16* above = m_sums[size_t(qMax(y - 1, 0) % 3)].data();
    const quint16* here = m_sums[size_t(y % 3)].data();
    const quint16* under = m_sums[size_t(below % 3)].data();
    // Two original slots suffice: row y and the newer row below sit in different slots.
    const uchar* original = m_rows[size_t(y % 2)].data();
    const int keep = 100 - m_strength;
    const size_t size = m_out.size();
    for (size_t i = 0; i < size; ++i) {
        const int blur = (above[i] + 2 * here[i] + under[i] + 8) >> 4;
        // The same rounded blend as smoothed(). The returned row is overwritten by the next push.
        m_out[i] = uchar((original[i] * keep + blur * m_strength + 50) / 100);
    }
    return m_out.data();
}

} // namespace mosaicon::platform
