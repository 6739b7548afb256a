#include "picturefile.h"

#include "gifwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace {

constexpr int kJpegQuality = 90;

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

} // namespace

QImage readPicture(const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("Cannot read the picture %1: the file does not exist").arg(shown));
        return {};
    }
    QImageReader reader(path);
    // Pictures are shown as stored, without the camera's rotation hint.
    reader.setAutoTransform(false);
    QImage picture = reader.read();
    if (picture.isNull()) {
        setError(error, QStringLiteral("Cannot read the picture %1: %2").arg(shown, reader.errorString()));
        return {};
    }
    return picture;
}

QByteArray pictureFormatFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gif"))
        return "gif";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    return "bmp";
}

bool writePicture(const QImage &picture, const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (picture.isNull()) {
        setError(error, QStringLiteral("Cannot write %1: the window shows no picture").arg(shown));
        return false;
    }
    const QByteArray format = pictureFormatFor(path);
    if (format == "gif")
        return writeGif(picture, path, error);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString()));
        return false;
    }
    QImageWriter writer(&file, format);
    if (format == "jpeg")
        writer.setQuality(kJpegQuality);
    // JPEG and BMP as written here keep no transparency: transparent parts become white.
    QImage opaque = picture;
    if (picture.hasAlphaChannel()) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        opaque.setDotsPerMeterX(picture.dotsPerMeterX());
        opaque.setDotsPerMeterY(picture.dotsPerMeterY());
        QPainter(&opaque).drawImage(0, 0, picture);
    }
    if (!writer.write(opaque)) {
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
