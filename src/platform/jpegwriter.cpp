#include "platform/jpegwriter.h"

#include "platform/jpegmark.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace mosaicon::platform {

namespace {

// A picture made from another keeps what its file said about it: its colour
// profile, density and texts, so that its colours and size in print do not
// depend on whether it was smoothed or flattened.
QImage withMetadataOf(QImage made, const QImage& source)
{
    made.setColorSpace(source.colorSpace());
    made.setDotsPerMeterX(source.dotsPerMeterX());
    made.setDotsPerMeterY(source.dotsPerMeterY());
    made.setOffset(source.offset());
    for (const QString& key : source.textKeys())
        made.setText(key, source.text(key));
    return made;
}

} // namespace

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
    const bool gray = source.format() == QImage::Format_Grayscale8;
    const QImage in = source.convertToFormat(QImage::Format_RGB32);
    const int w = in.width();
    const int h = in.height();
    QImage out(w, h, QImage::Format_RGB32);

    std::array<std::vector<quint16>, 3> buffers;
    for (auto& buffer : buffers)
        buffer.resize(size_t(w) * 3);
    auto horizontal = [&](int y, quint16* sums) {
        const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < w; ++x) {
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
    std::copy(here, here + size_t(w) * 3, above);
    horizontal(qMin(1, h - 1), below);

    const int keep = 100 - strength;
    auto blend = [&](int original, int blurred) {
        return (original * keep + blurred * strength + 50) / 100;
    };
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int i = 3 * x;
            const int r = (above[i] + 2 * here[i] + below[i] + 8) >> 4;
            const int g = (above[i + 1] + 2 * here[i + 1] + below[i + 1] + 8) >> 4;
            const int b = (above[i + 2] + 2 * here[i + 2] + below[i + 2] + 8) >> 4;
            dst[x] = qRgb(blend(qRed(src[x]), r), blend(qGreen(src[x]), g),
                          blend(qBlue(src[x]), b));
        }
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
    writer.setQuality(qMax(1, settings.quality));
    writer.setOptimizedWrite(settings.optimize);
    writer.setProgressiveScanWrite(settings.progressive);
    // A mark the picture carried from elsewhere never makes this file pass for another's.
    if (image.textKeys().contains(markKey()))
        writer.setText(markKey(), QString());
    if (!writer.write(image)) {
        *error = writer.errorString();
        return false;
    }
    *bytes = encoded.data();
    return true;
}

} // namespace mosaicon::platform
