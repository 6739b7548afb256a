/*
 * Reads a picture from the Images folder and fills the note according to whether the picture was
 * read, the file is missing, or the file could not be decoded.
 */
#include "imagespicture.h"

#include "data/paths.h"

#include <QFileInfo>

Picture readImagesPicture(const QString &fileName, const QString &what, QString *note)
{
    const QString path = paths::image(fileName);
    const Picture picture = Picture::read(path);
    // When the read failed, the file's existence is what tells the two notes apart.
    if (!picture.isNull())
        note->clear();
    else if (QFileInfo::exists(path))
        *note = QStringLiteral("%1 Images/%2 could not be read.").arg(what, fileName);
    else
        *note = QStringLiteral("%1 Images/%2 was not found.").arg(what, fileName);
    return picture;
}
