// GIF output: Qt reads GIF but cannot write it, so pictures are reduced to 256 colours
// and written with giflib.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <optional>

// Writes `image` as a GIF file at `path`. Pictures with up to 256 colours keep them exactly;
// others get an adaptive palette. Pixels of `transparentColour` (compared without alpha) and
// pixels that are mostly transparent become the transparent colour of the file (GIF89a);
// otherwise a plain GIF87a is written.
// The file is written beside the target and renamed into place, so a failure never leaves a
// partial file behind. Returns false and fills `error` (when given) on failure.
bool writeGif(const QImage &image, const QString &path, QString *error = nullptr,
              std::optional<QRgb> transparentColour = std::nullopt);
