// Window icon, mouse cursors and toolbar pictures.
#pragma once

#include "browser/toolbarbuttons.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace art {

// A football with a "2002" ribbon (from 48 pixels up), square, transparent background.
QImage drawIcon(int size);
// The same picture as scalable SVG text.
QByteArray iconSvg();

// 32 x 32 monochrome cursors (black outline, white fill, transparent elsewhere).
QImage drawHandCursor();   // fingertip at (5, 0)
QImage drawPencilCursor(); // tip at (11, 20)

inline constexpr int kToolbarWidth = newstoolbar::kImageWidth;
inline constexpr int kToolbarHeight = newstoolbar::kImageHeight;
inline const QColor kToolbarMask(192, 192, 192);
// Keys of the browser toolbar, in button order.
QStringList toolbarKeys();
// A null image for an unknown key. `scale` 2 draws its twin with twice the pixels.
QImage drawToolbarImage(const QString &key, int scale = 1);

} // namespace art
