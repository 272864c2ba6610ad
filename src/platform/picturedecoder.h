#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace mosaicon::platform {

// The whole-frame decoder: one picture file read into one QImage, upright,
// through Qt's readers, after its structure was checked (pictureDamage).

// The size a picture of a natural size (upright) is to be read at.
using TargetSize = std::function<QSize(QSize naturalSize)>;

// Reads the file at the size target gives for its natural size (the decoder's
// own size when it cannot scale), into decoded's memory where it can; false
// with the reason in error when it cannot be read, and that reason without
// the file's name in reason.
bool decodeFile(const QString& path, const TargetSize& target, QImage* decoded, QSize* naturalSize,
                QString* error, QString* reason = nullptr);

// What a decoder leaves in place when it decodes into an image's memory: the
// next picture must carry only what its own file holds.
void clearMetadata(QImage& image);

// Readers mostly report errors without saying which file they were reading.
QString withFileName(const QString& path, const QString& message, const char* verb);

// Told of every picture file a decoder is about to read, on the thread that
// reads it, so that a test can count the decodes of a run; none by default.
using DecodeWatcher = void (*)(const QString& path);
void set_decode_watcher(DecodeWatcher watcher);
// Tells the watcher of a file read by another decoder than decodeFile.
void tell_decode(const QString& path);

} // namespace mosaicon::platform
