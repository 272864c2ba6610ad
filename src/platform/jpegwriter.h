#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QIODevice;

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

// What a JPEG carries of its picture besides the pixels, as Qt's reader
// leaves it in a QImage and its writer takes it from there.
struct JpegMetadata
{
    // 0: those of a new picture.
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
    // Written as comments, one a key, in the order of the keys.
    QMap<QString, QString> texts;
    // Written for a colour picture only.
    QByteArray iccProfile;
};

// A JPEG written a row at a time into a device: byte for byte what
// encodeJpeg writes of a whole picture with the same rows and metadata,
// smoothing done by the caller (RowSmoother). False once anything failed: the
// device's error says why when it refused a write.
class JpegRowWriter
{
public:
    JpegRowWriter();
    ~JpegRowWriter();
    JpegRowWriter(const JpegRowWriter&) = delete;
    JpegRowWriter& operator=(const JpegRowWriter&) = delete;

    // Rows of one byte a pixel when gray, else three (red, green, blue).
    bool start(QIODevice& device, QSize size, bool gray, const JpegMetadata& metadata, const JpegSettings& settings);
    bool writeRow(const uchar* row);
    // Writes what the encoder holds and the end of the file.
    bool finish();

private:
    struct State;
    template<typename Step>
    bool step(Step libraryCalls);
    std::unique_ptr<State> d;
};

// The blur of smoothed() row by row, on rows of one or three bytes a pixel:
// each row comes out once the row below it went in.
class RowSmoother
{
public:
    RowSmoother(int width, int channels, int strength);

    // The buffer the next row is read into.
    uchar* nextRow() { return m_rows[size_t(m_read % 2)].data(); }
    // Takes the row just read; gives the blurred row above it, or null for the first.
    const uchar* push();
    // The last row, blurred with itself below it.
    const uchar* last() { return blurred(m_read - 1, m_read - 1); }

private:
    void sum(const uchar* row, quint16* sums) const;
    const uchar* blurred(int y, int below);

    int m_width;
    int m_channels;
    int m_strength;
    int m_read = 0;
    std::array<std::vector<quint16>, 3> m_sums;
    std::array<std::vector<uchar>, 2> m_rows;
    std::vector<uchar> m_out;
};

} // namespace mosaicon::platform
