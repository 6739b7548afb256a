// Reading and writing the picture files of the picture window.
#pragma once

#include <QImage>
#include <QString>

// The Open dialog's filter: the picture types, then "All Files" (with the trailing separator).
QString pictureOpenFilter();
// The Save As dialog's filter: the picture types alone.
QString pictureSaveFilter();
// The extension of a type as the dialogs name it: "Jpg File" -> "jpg"; empty for any other.
QString pictureTypeExtension(const QString &typeName);

// Reads a picture file. A null image means it could not be read; `error` then says which file
// and why (a picture too large to hold says how large it is).
QImage readPicture(const QString &path, QString *error);

// The most pixels a picture may have to be opened.
qint64 largestPicturePixels();

// The format a file name's extension asks for: "gif" (written by our own writer), "jpeg" for
// .jpg and .jpeg, else any format Qt can write ("bmp", "png", ...). Empty when none can.
QByteArray pictureFormatFor(const QString &path);

// Writes `picture` to `path` in the format its extension names, to the file the path leads to
// (paths::writeTarget: a program file, or anything but a regular file or a new name, is refused
// before writing). Nothing is left behind on failure; `error` then says which file and why.
bool writePicture(const QImage &picture, const QString &path, QString *error);
