// Head-and-shoulders portraits of the managers.
#pragma once

#include <QImage>
#include <QString>

namespace art {

inline constexpr int kPortraitWidth = 120;
inline constexpr int kPortraitHeight = 150;

// `file` picks the look (each manager has his own); `team` gives the national colours. `scale` 2
// gives the twin with twice the pixels.
QImage drawPortrait(const QString &file, const QString &team, int scale = 1);

// The stand-by picture for a team without a portrait: a neutral grey silhouette.
QImage drawUnknownPortrait(int scale = 1);

} // namespace art
