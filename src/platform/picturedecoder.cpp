#include "platform/picturedecoder.h"

#include "platform/picturecheck.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <atomic>
#include <optional>
#include <utility>

namespace mosaicon::platform {

namespace {

// Larger files are decoded from the disk as they are read: held whole beside
// their decoded picture, a lossless photo's bytes would add half as much again.
constexpr qint64 WholeReadLimit = qint64(16) << 20;

std::atomic<DecodeWatcher> decodeWatcher{nullptr};

// Decodes with the reader's format into image, reusing its memory when the
// decoder can (JPEG does for a picture of the same size and format); when the
// target is smaller than the picture and the decoder can scale while decoding
// (JPEG uses DCT scaling), only the reduced picture is ever built, which is
// what keeps big photos fast. False, with the image null, when the reader
// failed.
bool readWith(QImageReader& reader, const TargetSize& target, QSize* naturalSize, QImage* image)
{
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // The decoder scales in the stored orientation, before EXIF rotation.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    bool scaled = false;
    if (stored.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize upright = turned ? stored.transposed() : stored;
        const QSize wanted = target(upright);
        if (wanted.isValid() && wanted != upright) {
            reader.setScaledSize(turned ? wanted.transposed() : wanted);
            scaled = true;
        }
    }
    if (!reader.read(image) || image->isNull()) {
        *image = QImage();
        return false;
    }
    if (scaled)
        *naturalSize = turned ? stored.transposed() : stored;
    else
        *naturalSize = image->size();
    return true;
}

} // namespace


// Readers mostly report errors without saying which file they were reading.
QString withFileName(const QString& path, const QString& message, const char* verb)
{
    if (message.contains(path))
        return message;
    return QStringLiteral("Cannot %1 %2: %3").arg(QLatin1String(verb), path, message);
}


// What a decoder leaves in place when it decodes into an image's memory: the
// next picture must carry only what its own file holds.
void clearMetadata(QImage& image)
{
    static const QImage fresh(1, 1, QImage::Format_RGB32);
    image.setColorSpace(QColorSpace());
    image.setDotsPerMeterX(fresh.dotsPerMeterX());
    image.setDotsPerMeterY(fresh.dotsPerMeterY());
    image.setOffset(QPoint());
}

void tell_decode(const QString& path)
{
    if (const DecodeWatcher watcher = decodeWatcher.load(std::memory_order_acquire))
        watcher(path);
}

// Reads the file at the size target gives for its natural size (the decoder's
// own size when it cannot scale), into decoded's memory where it can; false
// with the reason in error when it cannot be read, and that reason without
// the file's name in reason.
bool decodeFile(const QString& path, const TargetSize& target, QImage* decoded, QSize* naturalSize,
                QString* error, QString* reason)
{
    if (const DecodeWatcher watcher = decodeWatcher.load(std::memory_order_acquire))
        watcher(path);
    // Before any reader touches the file: Qt's allocation limit does not cover
    // what libpng allocates for a chunk, so one bad length can freeze the program.
    const auto fail = [&](const QString& why) {
        *error = withFileName(path, why, "load");
        if (reason)
            *reason = why;
        return false;
    };
    const QString damage = pictureDamage(path);
    if (!damage.isEmpty())
        return fail(damage);
    // Read whole first: the decoders ask for a few kilobytes at a time, and a
    // system call for each costs more than the copy.
    QFile file(path);
    QBuffer buffer;
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.size() <= WholeReadLimit) {
        buffer.setData(file.readAll());
        buffer.open(QIODevice::ReadOnly);
    }
    file.close();
    const bool inMemory = buffer.isOpen();
    std::optional<QImageReader> bySuffix;
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (inMemory)
        bySuffix.emplace(&buffer, suffix);
    else
        bySuffix.emplace(path, suffix);
    QImage image = std::move(*decoded);
    if (!readWith(*bySuffix, target, naturalSize, &image) &&
        bySuffix->error() != QImageReader::FileNotFoundError) {
        // Files are often misnamed (a JPEG saved as .gif) or use a suffix Qt
        // has no name for (.dib), so the content decides on the second try.
        std::optional<QImageReader> content;
        if (inMemory && buffer.seek(0))
            content.emplace(&buffer);
        else
            content.emplace(path);
        QImageReader& byContent = *content;
        byContent.setDecideFormatFromContent(true);
        if (!readWith(byContent, target, naturalSize, &image)) {
            // Told as every page tells it when the bytes say why; otherwise
            // the content reader's error is the telling one when it recognised
            // the format, and the suffix's decoder knows more when it did not.
            const QImageReader& teller =
                byContent.error() != QImageReader::UnsupportedFormatError ? byContent : *bySuffix;
            QString fault = pictureFault(path);
            if (fault.isEmpty())
                fault = pictureTooLarge(path, target);
            return fail(fault.isEmpty() ? teller.errorString() : fault);
        }
    } else if (image.isNull()) {
        return fail(bySuffix->errorString());
    }
    *decoded = std::move(image);
    return true;
}

void set_decode_watcher(DecodeWatcher watcher)
{
    decodeWatcher.store(watcher, std::memory_order_release);
}

} // namespace mosaicon::platform
