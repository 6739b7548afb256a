// Layout measures are kept in twips (1/1440 inch) as designed: 15 twips to the pixel.
#pragma once

#include <QRect>
#include <QtMath>

namespace twips {
constexpr int perPixel = 15;
inline int px(int tw) { return qRound(tw / double(perPixel)); }
inline int fromPx(int pixels) { return pixels * perPixel; }
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}
} // namespace twips
