#pragma once
// Moved to platform/ui/bmp_pixels.h, beside the bitmap: the display draws bitmaps too and
// includes nothing of the reports. The report's names stay for its callers.
#include "platform/ui/bmp_pixels.h"

namespace report {

using ui::decode_bmp;
using ui::Pixels;

}  // namespace report
