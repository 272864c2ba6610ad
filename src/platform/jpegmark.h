#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mosaicon::platform {

// The mark ImageControl::saveAsJpeg leaves in a thumbnail or reduced copy. The
// mark, not a record, tells a later run that the file is its own: a record can
// be lost with a killed run, and a name can be taken by the user's own photo.
struct JpegMark
{
    // The picture it was made from, as an absolute path (a relative one
    // comes from elsewhere and names no file).
    QString madeFrom;
    // That picture's size in bytes and modification time (ms since 1970,
    // UTC) when the file was written; -1 when unknown.
    qint64 sourceSize = -1;
    qint64 sourceModified = -1;
    // The digest of the bytes after the mark; empty in a mark of an earlier
    // version, which named the picture alone.
    QByteArray imageDigest;
    // The file still holds the bytes it was written with.
    bool unchanged = false;
};
// The mark of a file; none for a file without this program's mark.
std::optional<JpegMark> jpeg_mark(const QString& path);

// The JPEG comment key the mark is written under: a picture that carries one
// from elsewhere has it blanked when it is saved.
const QString& markKey();

// The JPEG with this program's mark naming the picture it was made from.
QByteArray withMark(const QByteArray& jpeg, const QString& madeFrom);

} // namespace mosaicon::platform
