/*
 * Runs Save As for the picture window. It asks for a name and completes its extension from the
 * chosen type. It refuses targets that paths::writeTarget rejects or that have no writable format,
 * confirms replacing an existing file, and then writes through writePicture. Each refusal or
 * failure is shown as a warning and yields an empty path; a success remembers the folder and
 * returns the absolute file name.
 */
#include "picturesave.h"

#include "data/content.h"
#include "data/paths.h"
#include "data/userfolders.h"
#include "picturefile.h"
#include "ui/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

void warn(QWidget *parent, const QString &text)
{
    Prompts::instance().message(parent, text, content::displayName(), Prompts::Icon::Warning);
}

} // namespace

QString pictureSaveName(const QString &typed, const QString &chosenType)
{
    // A name that already has an extension keeps it even when it differs from the chosen type:
    // "cat.png" saved with "Jpg File" stays "cat.png".
    if (!QFileInfo(typed).suffix().isEmpty())
        return typed;
    const QString extension = pictureTypeExtension(chosenType);
    if (extension.isEmpty())
        return typed;
    // A trailing dot is completed rather than doubled: both "cat." and "cat" become "cat.jpg".
    return typed.endsWith(u'.') ? typed + extension : typed + u'.' + extension;
}

QString savePictureAs(QWidget *parent, const QImage &picture)
{
    if (picture.isNull()) {
        warn(parent, QStringLiteral("There is no picture to save: the window shows none."));
        return {};
    }
    QString type;
    const QString typed = Prompts::instance().saveFileName(
        parent, QString(), pictureSaveFilter(), userfolders::startFolder(userfolders::Kind::Pictures), &type);
    if (typed.isEmpty())
        return {};
    const QString path = pictureSaveName(typed, type);
    const QString shown = QDir::toNativeSeparators(path);
    // Checked before the replace question, so a refused target is never offered for replacement.
    if (const paths::WriteTarget target = paths::writeTarget(path); !target.allowed()) {
        warn(parent, target.refusal);
        return {};
    }
    // A name the dialog accepted can still end in an extension no writer handles, such as ".txt";
    // it is refused here, before anything is written.
    if (pictureFormatFor(path).isEmpty()) {
        warn(parent, QStringLiteral("%1 was not saved: a picture cannot be written as a .%2 file.\r"
                                    "End the name with .gif, .bmp, .jpg or .png, or leave the ending off "
                                    "and choose the type.")
                         .arg(shown, QFileInfo(path).suffix()));
        return {};
    }
    // The dialog asked about replacing the name as typed, not the one with the type's extension.
    if (path != typed && QFileInfo::exists(path)) {
        const auto answer = Prompts::instance().message(
            parent, QStringLiteral("%1 already exists.\rDo you want to replace it?").arg(shown),
            QStringLiteral("Save As"), Prompts::Icon::Warning, Prompts::Buttons::YesNo);
        // Any answer but Yes, including closing the box, cancels the save.
        if (answer != Prompts::Answer::Yes)
            return {};
    }
    QString error;
    if (!writePicture(picture, path, &error)) {
        warn(parent, error);
        return {};
    }
    userfolders::remember(userfolders::Kind::Pictures, path);
    return QFileInfo(path).absoluteFilePath();
}
