#include "platform/imagecontrol.h"

#include "platform/decodebudget.h"
#include "platform/files.h"
#include "platform/jpegmark.h"
#include "platform/jpegwriter.h"
#include "platform/picturedecoder.h"
#include "platform/wincolor.h"

#include <QImageReader>

#include <algorithm>
#include <utility>

namespace mosaicon::platform {

namespace {

// Qt's default refuses anything over 128 MB, about a 33-megapixel photo; a
// picture is allowed what the work beside the window may hold, 320 MiB (Qt
// counts mebibytes), so one picture never takes more than the budget.
constexpr int DecoderMemoryLimitMb = int(decodedPixelBudget * 4 >> 20);

QSize fitInSquare(const QSize& size, int limit)
{
    if (limit <= 0 || (size.width() <= limit && size.height() <= limit))
        return size;
    const double scale = double(limit) / double(qMax(size.width(), size.height()));
    return QSize(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)));
}

} // namespace

ImageControl::ImageControl()
{
    prepareDecoder();
}

void ImageControl::prepareDecoder()
{
    static const bool prepared = [] {
        QImageReader::setAllocationLimit(DecoderMemoryLimitMb);
        return true;
    }();
    Q_UNUSED(prepared);
}

bool ImageControl::decode(const QString& path, int limit, QImage* decoded, QSize* naturalSize)
{
    return decodeFile(
        path, [limit](QSize natural) { return limitedSize(natural, limit); }, decoded, naturalSize,
        &m_error, &m_errorReason);
}

LoadedPicture ImageControl::loadForDisplay(const QString& path, const DisplaySize& displaySize)
{
    // Never larger than the file, never empty.
    const auto target = [&displaySize](QSize natural) {
        const QSize wanted = displaySize(natural);
        return QSize(qBound(1, wanted.width(), qMax(1, natural.width())),
                     qBound(1, wanted.height(), qMax(1, natural.height())));
    };
    LoadedPicture loaded;
    loaded.path = path;
    QImage image;
    QSize natural;
    if (!decodeFile(path, target, &image, &natural, &loaded.error))
        return loaded;
    // Decoders that cannot scale while decoding gave the whole picture.
    const QSize wanted = target(natural);
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    loaded.image = std::move(image);
    loaded.naturalSize = natural;
    return loaded;
}

QSize ImageControl::limitedSize(QSize naturalSize, int limit)
{
    return fitInSquare(naturalSize, limit);
}

qint64 ImageControl::decodedPixels(const QString& path, int limit)
{
    QImageReader reader(path);
    const QSize natural = reader.size();
    if (!natural.isValid())
        return 0;
    const qint64 all = qint64(natural.width()) * natural.height();
    qint64 decoded = all;
    if (limit > 0 && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize shown = limitedSize(natural, limit);
        decoded = std::min(all, 4 * qint64(shown.width()) * shown.height());
        // The JPEG decoder shrinks by at most 8 each way while decoding: a
        // huge frame under a small limit is decoded at an eighth, not at
        // twice the limit (an arithmetic-coded one can state 65500 x 65500
        // in a hundred bytes).
        if (reader.format() == "jpeg") {
            const qint64 eighth = qint64((natural.width() + 7) / 8) * ((natural.height() + 7) / 8);
            decoded = std::min(all, std::max(decoded, eighth));
        }
    }
    const QImage::Format format = reader.imageFormat();
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    decoded = decoded * std::max(depth, 32) / 32;
    // A transparent picture is laid on its background colour in a copy.
    if (format != QImage::Format_Invalid && QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha)
        decoded += decoded;
    return decoded;
}

void ImageControl::setChangeCallback(std::function<void()> callback)
{
    m_changed = std::move(callback);
}

void ImageControl::changed()
{
    if (m_changed)
        m_changed();
}

bool ImageControl::setFileName(const QString& path)
{
    // Never left showing the previous picture under a failed load.
    const bool hadPicture = forget();
    if (path.isEmpty()) {
        if (hadPicture)
            changed();
        return true;
    }
    QImage decoded = std::exchange(m_spare, QImage());
    QSize naturalSize;
    if (!decode(path, m_sizeLimit, &decoded, &naturalSize)) {
        if (hadPicture)
            changed();
        return false;
    }
    m_fileName = path;
    m_decoded = std::move(decoded);
    m_naturalSize = naturalSize;
    reduce();
    // Asked for a reduced picture: the natural one of a decoder that cannot
    // scale is not worth its memory.
    if (m_sizeLimit > 0)
        m_decoded = m_shown;
    if (m_fitMode == FitMode::OwnSize)
        fitControlToPicture();
    changed();
    return true;
}

bool ImageControl::showLoaded(const LoadedPicture& picture)
{
    const bool hadPicture = forget();
    if (!picture.ok()) {
        m_error = picture.error.isEmpty()
                      ? withFileName(picture.path, QStringLiteral("no picture"), "load")
                      : picture.error;
        if (hadPicture)
            changed();
        return false;
    }
    m_fileName = picture.path;
    m_decoded = picture.image;
    m_naturalSize = picture.naturalSize;
    m_forDisplay = true;
    reduce();
    if (m_fitMode == FitMode::OwnSize)
        fitControlToPicture();
    changed();
    return true;
}

void ImageControl::reduce()
{
    m_stretched = QImage();
    const QSize target = shownSize();
    const bool within =
        m_decoded.width() <= target.width() && m_decoded.height() <= target.height();
    if (m_decoded.size() == target || (m_forDisplay && within))
        m_shown = m_decoded;
    else
        m_shown = m_decoded.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ImageControl::fitControlToPicture()
{
    const QSize shown = shownSize();
    m_width = pixelsToTwips(shown.width());
    m_height = pixelsToTwips(shown.height());
}

void ImageControl::setSizeLimit(int limit)
{
    limit = qMax(0, limit);
    if (limit == m_sizeLimit)
        return;
    m_sizeLimit = limit;
    if (m_decoded.isNull())
        return;
    const QSize target = limitedSize(m_naturalSize, limit);
    bool reread = false;
    const bool tooSmall =
        m_decoded.width() < target.width() || m_decoded.height() < target.height();
    if (tooSmall && !m_forDisplay) {
        QImage decoded;
        QSize naturalSize;
        reread = decode(m_fileName, limit, &decoded, &naturalSize);
        if (reread) {
            m_decoded = std::move(decoded);
            m_naturalSize = naturalSize;
            m_error.clear();
        }
        // When the file has gone the held picture is stretched to the asked
        // size, so the control keeps the shape callers expect.
    }
    reduce();
    if (reread && limit > 0)
        m_decoded = m_shown;
    if (m_fitMode == FitMode::OwnSize)
        fitControlToPicture();
    changed();
}

void ImageControl::setFitMode(FitMode mode)
{
    if (mode == m_fitMode)
        return;
    m_fitMode = mode;
    changed();
}

void ImageControl::setJpegQuality(int quality)
{
    m_jpegQuality = qBound(0, quality, 100);
}

void ImageControl::setJpegSmoothing(int smoothing)
{
    m_jpegSmoothing = qBound(0, smoothing, 100);
}

void ImageControl::setJpegDither(int dither)
{
    m_jpegDither = qBound(0, dither, 2);
}

void ImageControl::setBackColor(quint32 color)
{
    m_backColor = color;
}

void ImageControl::setAppearance(int appearance)
{
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    changed();
}

void ImageControl::setBorderStyle(int style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    changed();
}

void ImageControl::setLeft(double twips)
{
    m_left = twips;
    changed();
}

void ImageControl::setTop(double twips)
{
    m_top = twips;
    changed();
}

void ImageControl::setWidth(double twips)
{
    m_width = twips;
    changed();
}

void ImageControl::setHeight(double twips)
{
    m_height = twips;
    changed();
}

void ImageControl::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

QSize ImageControl::stretchedSize() const
{
    return QSize(pixels(m_width), pixels(m_height));
}

QImage ImageControl::picture() const
{
    if (m_shown.isNull() ||
        (m_fitMode != FitMode::FittedToWidth && m_fitMode != FitMode::FittedToHeight))
        return m_shown;
    const QSize size = stretchedSize();
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    if (size == m_shown.size())
        return m_shown;
    // Kept, since the display asks for it on every paint.
    if (m_stretched.size() != size)
        m_stretched = m_shown.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_stretched;
}

bool ImageControl::forget()
{
    const bool hadPicture = !m_shown.isNull();
    m_fileName.clear();
    m_error.clear();
    m_errorReason.clear();
    m_shown = QImage();
    m_stretched = QImage();
    // Kept for the next load when nothing else holds it: a new picture of
    // its size is decoded into its memory. A fresh one for each photo of a
    // list costs more in page faults than the decoding itself. Texts cannot
    // be taken off an image, so a picture that has some is not kept.
    if (m_decoded.isDetached() && m_decoded.textKeys().isEmpty()) {
        m_spare = std::move(m_decoded);
        clearMetadata(m_spare);
    }
    m_decoded = QImage();
    m_naturalSize = QSize(0, 0);
    m_forDisplay = false;
    return hadPicture;
}

void ImageControl::clear()
{
    if (forget())
        changed();
}

JpegSettings ImageControl::jpegSettings() const
{
    return {qMax(1, m_jpegQuality), m_jpegOptimize, m_jpegOutputMode != 0, m_jpegSmoothing};
}

bool ImageControl::saveAsJpeg(const QString& path, Flush flush, const QString& madeFrom)
{
    const auto fail = [&](const QString& why) {
        m_error = withFileName(path, why, "save");
        m_errorReason = why;
        return false;
    };
    if (isNull()) {
        m_error = m_errorReason = QStringLiteral("No picture is loaded.");
        return false;
    }
    QImage image = picture();
    if (image.isNull())
        return fail(QStringLiteral("The image control has no width or height."));
    // JPEG has no transparency; Qt would write transparent pixels as black.
    if (image.hasAlphaChannel())
        image = flattened(image, colorFromWin(m_backColor));
    // Encoded in memory first: the mark carries a digest of the bytes that follow it.
    QByteArray bytes;
    QString error;
    if (!encodeJpeg(image, jpegSettings(), &bytes, &error))
        return fail(error);
    if (!madeFrom.isEmpty())
        bytes = withMark(bytes, madeFrom);

    ReplacingFile file(path);
    if (!file.open())
        return fail(file.errorString());
    if (file.file().write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancel();
        return fail(why);
    }
    if (!file.commit(flush))
        return fail(file.errorString());
    m_error.clear();
    m_errorReason.clear();
    return true;
}

} // namespace mosaicon::platform
