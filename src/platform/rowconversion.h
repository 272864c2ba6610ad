#pragma once

#include "platform/files.h"
#include "platform/jpegwriter.h"

#include <QSize>
#include <QString>

#include <memory>

namespace mosaicon::platform {

// A picture converted to JPEG at its natural size a few rows at a time: read
// with libjpeg's scanline reader or libpng's row reader, smoothed over rolling
// rows, written with libjpeg's scanline writer. Its file is byte for byte the
// one ImageControl::saveAsJpeg writes from the whole decoded picture: the same
// pixels, the same JFIF density, comments and colour profile.
//
// Only what can be read that way opens: baseline and progressive JPEG in grey
// or colour without an EXIF turn, and PNG of 8 bits a channel in grey, colour or
// a palette, without transparency, interlacing or a bare gamma; the rest is
// left to the whole-frame decoder, which also tells what is wrong with a file.
class RowPicture
{
public:
    RowPicture();
    ~RowPicture();
    RowPicture(const RowPicture&) = delete;
    RowPicture& operator=(const RowPicture&) = delete;

    // Reads the picture's header: false when it does not stream (then nothing
    // is told: the whole-frame decoder reads it and tells what is wrong).
    bool open(const QString& path);
    QSize size() const;

    enum class Written { Done, ReadFailed, WriteFailed };
    // Writes the picture as JPEG at output, atomically. ReadFailed leaves no
    // file and no reason: the whole-frame decoder is to read it and tell why.
    // WriteFailed says why in error, naming the file.
    Written writeJpeg(const QString& output, const JpegSettings& settings, Flush flush, QString* error);

    // What a conversion of that file by those settings holds at most, in
    // pixels of four bytes (a few rows; all of a progressive JPEG's
    // coefficients, or of the output's when it is optimised); 0 when the
    // file does not stream.
    static qint64 heldPixels(const QString& path, const JpegSettings& settings);

private:
    bool open(const QString& path, bool checkStructure);

    struct Source;
    std::unique_ptr<Source> m_source;
};

} // namespace mosaicon::platform
