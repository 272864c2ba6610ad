#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace mosaicon::platform {

// How a picture is written as JPEG.
struct JpegSettings
{
    // 1-100.
    int quality = 75;
    bool optimize = false;
    bool progressive = false;
    // 0-100: strength of a 3x3 blur applied before encoding.
    int smoothing = 0;
};

// The picture laid on a background colour, without transparency.
QImage flattened(const QImage& image, const QColor& background);

// A 3x3 [1 2 1] x [1 2 1] / 16 blur blended with the original by strength / 100.
QImage smoothed(const QImage& source, int strength);

// The whole picture encoded as JPEG by Qt's writer, smoothed first by the
// settings; false with the writer's reason in error.
bool encodeJpeg(const QImage& image, const JpegSettings& settings, QByteArray* bytes, QString* error);

} // namespace mosaicon::platform
