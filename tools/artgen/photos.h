// The gallery's large photos and the stadium backgrounds.
#pragma once

#include "data/content.h"

#include <QImage>

namespace art {

// Portrait 480 x 640 for gallery pages 1 and 2, landscape 640 x 480 for pages 3 and 4.
QSize photoSize(const content::PhotoRow &row);
QImage drawPhoto(const content::PhotoRow &row);

// 800 x 600 backgrounds; `scale` 2 draws the same scene with twice the pixels (their twins).
QImage drawWindowBackground(int scale = 1);
QImage drawPageBackground(int scale = 1);
QImage drawHomeBackground(int scale = 1);

} // namespace art
