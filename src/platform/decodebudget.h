#pragma once

#include <QtGlobal>

namespace mosaicon::platform {

// What decoded pictures may hold, in pixels of four bytes: 320 MiB, three
// photos of 24 megapixels. The work beside the window keeps the pictures of
// its jobs in hand within it together, and no single decode may take more.
constexpr qint64 decodedPixelBudget = qint64(80) << 20;

} // namespace mosaicon::platform
