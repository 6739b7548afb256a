// Reading and writing the picture files of the picture window.
#pragma once

#include <QImage>
#include <QString>

// Reads a picture file. A null image means it could not be read; `error` then says which file
// and why (a picture too large to hold says how large it is).
QImage readPicture(const QString &path, QString *error);

// The most pixels a picture may have to be opened.
qint64 largestPicturePixels();

// The format a file name's extension asks for: "gif" (written by our own writer), "jpeg" for
// .jpg and .jpeg, else any format Qt can write ("bmp", "png", ...). Empty when none can.
QByteArray pictureFormatFor(const QString &path);

// Writes `picture` to `path` in the format its extension names. Nothing is left behind on failure;
// `error` then says which file and why.
bool writePicture(const QImage &picture, const QString &path, QString *error);
