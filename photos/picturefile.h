// Reading and writing the picture files of the picture window (BMP, GIF, JPEG).
#pragma once

#include <QImage>
#include <QString>

// Reads a picture file. A null image means it could not be read; `error` then says which file and why.
QImage readPicture(const QString &path, QString *error);

// The format a file name asks for by its extension: "gif", "bmp" or "jpeg". Any other or no
// extension gives "bmp", the format the confirmation for the desktop background asks for.
QByteArray pictureFormatFor(const QString &path);

// Writes `picture` to `path` in the format its extension names. Nothing is left behind on failure;
// `error` then says which file and why.
bool writePicture(const QImage &picture, const QString &path, QString *error);
