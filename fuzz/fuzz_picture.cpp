// Fuzzes picture files: any bytes saved as a .gif, .bmp or .jpg file are read the way the picture
// window reads them, and a picture that loads is written back as a GIF and read again.
#include "photos/gifwriter.h"
#include "photos/picturefile.h"
#include "fuzzsupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QSet>

#include <cstdio>
#include <cstdlib>

namespace {

// Reducing a large picture to 256 colours is slow but takes no other path through the writer;
// above the size of a gallery photo the write-back is left out, so the fuzzer keeps its pace
// instead of spending it on the damaged files that claim huge sizes.
constexpr qint64 kMaxWrittenPixels = 640 * 480;

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz_picture: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// The extension a user would have given such a file; anything else gets one by its length,
// so every reader sees foreign bytes too.
const char *extensionFor(const uint8_t *data, size_t size)
{
    if (size >= 3 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F')
        return "gif";
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return "bmp";
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return "jpg";
    static const char *const all[] = {"gif", "bmp", "jpg"};
    return all[size % 3];
}

// True when every pixel is opaque and there are at most 256 colours: a GIF keeps such a picture exactly.
bool fitsGifExactly(const QImage &argb)
{
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
            colours.insert(line[x]);
            if (colours.size() > 256)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(fuzzsupport::quiet);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    fuzzsupport::workDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzsupport::workDir().filePath(QStringLiteral("input.") + QLatin1String(extensionFor(data, size)));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            fail("cannot write", path);
    }

    QString error;
    const QImage picture = readPicture(path, &error);
    QFile::remove(path);
    if (picture.isNull()) {
        if (error.isEmpty())
            fail("a picture that could not be read gave no reason");
        return 0;
    }
    if (qint64(picture.width()) * picture.height() > kMaxWrittenPixels)
        return 0;

    const QString gif = fuzzsupport::workDir().filePath(QStringLiteral("output.gif"));
    if (!writeGif(picture, gif, &error))
        return 0; // a refusal is fine as long as nothing crashed
    const QImage back = readPicture(gif, &error);
    QFile::remove(gif);
    if (back.isNull())
        fail("the written GIF cannot be read back:", error);
    if (back.size() != picture.size())
        fail("the written GIF has another size");
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    if (fitsGifExactly(argb) && back.convertToFormat(QImage::Format_ARGB32) != argb)
        fail("a picture of at most 256 opaque colours changed in the GIF");
    return 0;
}
