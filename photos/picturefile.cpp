/*
 * Reads and writes picture files for the picture window, and builds the type lists its Open and
 * Save As dialogs offer. Reading checks that the path is a file and that the stored size fits Qt's
 * allocation limit before decoding. Writing picks a format from the file's extension and asks
 * paths::writeTarget where the name leads. It then hands GIF to writeGif and writes every other
 * format through QSaveFile, so a failed write leaves an existing file untouched. Each failure
 * returns a null image or false and, when an error string is given, fills it with a message naming
 * the file in native separators.
 */
#include "picturefile.h"

#include "gifwriter.h"

#include "data/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <limits>

namespace {

// Applied only to the jpeg format, on Qt's quality scale of 0 to 100.
constexpr int kJpegQuality = 90;

void setError(QString *error, const QString &message)
{
    // Callers may pass null when they need no message; every failure path goes through here, so a
    // null pointer is never written through.
    if (error)
        *error = message;
}

} // namespace

namespace {

// The picture types the Open and Save As dialogs offer, in their order.
struct PictureType {
    const char *name;
    const char *extension;
};
// The dialogs list the types in this order, and pictureTypeExtension matches these names exactly,
// so renaming an entry changes both the filter and the extension lookup.
constexpr PictureType kPictureTypes[] = {{"Gif File", "gif"}, {"Bitmap File", "bmp"}, {"Jpg File", "jpg"}};

QString typesFilter()
{
    QStringList parts;
    for (const PictureType &t : kPictureTypes)
        parts << QLatin1String(t.name) << QStringLiteral("*.") + QLatin1String(t.extension);
    // Description and pattern pairs joined by '|', for example "Gif File|*.gif|Bitmap
    // File|*.bmp|Jpg File|*.jpg", with no trailing separator.
    return parts.join(u'|');
}

} // namespace

QString pictureOpenFilter()
{
    // Only the Open filter gets the catch-all entry, and it ends in a separator.
    return typesFilter() + QStringLiteral("|All Files|*.*|");
}

QString pictureSaveFilter()
{
    return typesFilter();
}

QString pictureTypeExtension(const QString &typeName)
{
    for (const PictureType &t : kPictureTypes) {
        if (typeName == QLatin1String(t.name))
            return QLatin1String(t.extension);
    }
    return {};
}

qint64 largestPicturePixels()
{
    // What Qt's reader agrees to hold, at four bytes a pixel.
    const int megabytes = QImageReader::allocationLimit();
    // allocationLimit is in megabytes, and 0 or less means Qt sets no limit, so any count passes;
    // with a limit of 256 the result is 256 × 1024 × 1024 / 4 = 67108864 pixels.
    return megabytes > 0 ? qint64(megabytes) * 1024 * 1024 / 4 : std::numeric_limits<qint64>::max();
}

QImage readPicture(const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Checked first so that a missing path gets its own message rather than the reader's error
    // text.
    if (!QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("Cannot read the picture %1: the file does not exist").arg(shown));
        return {};
    }
    QImageReader reader(path);
    // Pictures are shown as stored, without the camera's rotation hint.
    reader.setAutoTransform(false);
    // size() comes from the header alone; an invalid size skips the size check and leaves read()
    // to report the problem.
    const QSize size = reader.size();
    // Multiplied in 64 bits so that two large int dimensions cannot overflow before the
    // comparison.
    if (size.isValid() && qint64(size.width()) * size.height() > largestPicturePixels()) {
        // The millions are whole and rounded down: 12000 × 9000 is 108000000 pixels, shown as 108.
        setError(error, QStringLiteral("Cannot open the picture %1: it is too large, %2 × %3 pixels "
                                       "(%4 million). Pictures of up to %5 million pixels can be opened.")
                            .arg(shown)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(qint64(size.width()) * size.height() / 1000000)
                            .arg(largestPicturePixels() / 1000000));
        return {};
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        setError(error, QStringLiteral("Cannot read the picture %1: %2").arg(shown, reader.errorString()));
        return {};
    }
    return picture;
}

QByteArray pictureFormatFor(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "gif")
        return "gif";
    if (suffix == "jpg" || suffix == "jpeg")
        return "jpeg";
    // Any other extension is used only if this Qt build can write it, such as png; a name without
    // an extension gives an empty format, which callers treat as a refusal.
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix))
        return suffix;
    return {};
}

bool writePicture(const QImage &picture, const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (picture.isNull()) {
        setError(error, QStringLiteral("Cannot write %1: the window shows no picture").arg(shown));
        return false;
    }
    const QByteArray format = pictureFormatFor(path);
    if (format.isEmpty()) {
        setError(error, QStringLiteral("Cannot write %1: pictures cannot be saved as .%2 files")
                            .arg(shown, QFileInfo(path).suffix()));
        return false;
    }
    // Where the name leads (a link's target), refused before writing when that is a program file
    // or not a regular file.
    const paths::WriteTarget target = paths::writeTarget(path);
    // The refusal text comes from writeTarget and reaches the caller unchanged.
    if (!target.allowed()) {
        setError(error, target.refusal);
        return false;
    }
    if (format == "gif")
        return writeGif(picture, target.path, error);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so an existing
    // file survives any failure below.
    QSaveFile file(target.path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString()));
        return false;
    }
    QImageWriter writer(&file, format);
    if (format == "jpeg")
        writer.setQuality(kJpegQuality);
    // JPEG and BMP as written here keep no transparency: transparent parts become white.
    QImage opaque = picture;
    // Only formats written here without transparency are flattened; PNG and other formats keep the
    // alpha channel as it is.
    if (picture.hasAlphaChannel() && (format == "jpeg" || format == "bmp")) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        opaque.setDotsPerMeterX(picture.dotsPerMeterX());
        opaque.setDotsPerMeterY(picture.dotsPerMeterY());
        // Painting over white blends semi-transparent pixels with white, and the resolution is
        // copied beforehand so the written file keeps the source's dots per meter.
        QPainter(&opaque).drawImage(0, 0, picture);
    }
    if (!writer.write(opaque)) {
        // Discards the temporary file so that nothing partial is left behind.
        file.cancelWriting();
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shown, writer.errorString()));
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString()));
        return false;
    }
    return true;
}
