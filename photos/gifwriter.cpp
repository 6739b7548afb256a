/*
 * Turns a QImage into a GIF file through giflib. indexPicture maps the pixels to at most 256
 * palette entries, keeping exact colours when few enough and otherwise asking giflib's median cut
 * for a palette. It reserves one extra entry for transparency when any pixel needs it. putPicture
 * then streams screen, colour map, optional transparency extension and rows to an encoder that
 * writeToDevice connects to a QSaveFile. writeGif checks the input, runs these in order, and
 * commits the file only when encoding and closing both succeed.
 */
#include "photos/gifwriter.h"

#include <QDir>
#include <QSaveFile>

#include <gif_lib.h>

#include <map>
#include <vector>

namespace {

// A GIF colour table holds at most 256 entries, and 8-bit indexes address them.
constexpr int kMaxColours = 256;
// GIF stores width and height as 16-bit values.
constexpr int kGifMaxSide = 65535;

// `error` is optional, so every message goes through here.
void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

QString gifErrorText(int code)
{
    // GifErrorString gives null for a code it does not know; the number is shown then.
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

int writeToDevice(GifFileType *gif, const GifByteType *data, int length)
{
    // UserData is the QSaveFile that writeGif passed to EGifOpen; the byte count, or -1 on a write
    // error, goes back to giflib.
    auto *file = static_cast<QSaveFile *>(gif->UserData);
    return int(file->write(reinterpret_cast<const char *>(data), length));
}

// The picture as palette indexes: at most 256 colours, one of them standing for transparency.
struct IndexedPicture {
    QImage indexed;
    QList<QRgb> table;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// The shown (not transparent) pixels, one plane per channel: what giflib's colour reduction takes.
struct Planes {
    std::vector<GifByteType> red, green, blue;
    void add(QRgb p)
    {
        red.push_back(GifByteType(qRed(p)));
        green.push_back(GifByteType(qGreen(p)));
        blue.push_back(GifByteType(qBlue(p)));
    }
};

// More colours than the file can hold: giflib's median cut chooses at most `colours` entries.
QList<QRgb> reducedPalette(Planes &planes, int colours)
{
    std::vector<GifByteType> entries(planes.red.size());
    std::vector<GifColorType> map(static_cast<size_t>(kMaxColours));
    int size = colours;
    // One row of `entries` pixels; `size` goes in as the wanted palette size and comes back as the
    // number of entries actually made. An empty table on failure lets indexPicture fall back to a
    // single entry.
    if (GifQuantizeBuffer(unsigned(entries.size()), 1, &size, planes.red.data(), planes.green.data(),
                          planes.blue.data(), entries.data(), map.data())
        != GIF_OK)
        return {};
    QList<QRgb> table;
    for (int i = 0; i < size; ++i)
        table.append(qRgb(map[size_t(i)].Red, map[size_t(i)].Green, map[size_t(i)].Blue));
    return table;
}

IndexedPicture indexPicture(const QImage &image, std::optional<QRgb> transparentColour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    // Both sides of the comparison have alpha forced to opaque, so the key matches a colour
    // whatever its alpha.
    const QRgb key = transparentColour ? (*transparentColour | 0xff000000u) : 0;
    auto isTransparent = [&](QRgb p) {
        return qAlpha(p) < 128 || (transparentColour && (p | 0xff000000u) == key);
    };

    // Opaque copy for the colour reduction; transparent pixels are set to the index afterwards.
    QImage opaque(w, h, QImage::Format_RGB32);
    std::map<QRgb, int> distinct;
    Planes planes;
    bool anyTransparent = false;
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(opaque.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = src[x] | 0xff000000u;
            dst[x] = p;
            if (isTransparent(src[x])) {
                anyTransparent = true;
                continue;
            }
            planes.add(p);
            // The set stops growing at 257 entries, which is already enough to tell that the exact
            // palette would not fit.
            if (distinct.size() <= size_t(kMaxColours))
                distinct.emplace(p, 0);
        }
    }

    IndexedPicture result;
    // One index is kept free for transparency: 255 distinct shown colours plus transparent pixels
    // still get an exact table, with the transparent index at 255.
    const int limit = anyTransparent ? kMaxColours - 1 : kMaxColours;
    if (int(distinct.size()) <= limit) {
        for (const auto &entry : distinct)
            result.table.append(entry.first);
    } else {
        result.table = reducedPalette(planes, limit);
    }
    if (result.table.isEmpty())
        result.table.append(qRgb(0, 0, 0)); // every pixel is transparent (or the reduction failed)

    // Qt maps each pixel to the nearest table entry: with an exact table that is lossless, and with
    // a reduced one closer than the median cut's own boxes.
    result.indexed = opaque.convertToFormat(QImage::Format_Indexed8, result.table, Qt::ThresholdDither);
    // The transparent entry goes after the colour table, so the table never passes 256 entries.
    // Transparent pixels are overwritten after the conversion, because the opaque copy gave them
    // their colour without alpha.
    if (anyTransparent) {
        result.transparentIndex = int(result.table.size());
        result.table.append(transparentColour ? key : qRgb(0, 0, 0));
        for (int y = 0; y < h; ++y) {
            const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            uchar *dst = result.indexed.scanLine(y);
            for (int x = 0; x < w; ++x) {
                if (isTransparent(src[x]))
                    dst[x] = uchar(result.transparentIndex);
            }
        }
    }
    return result;
}

// Screen, colour map, transparency and pixels, through an open encoder. On failure `code` is giflib's.
bool putPicture(GifFileType *gif, const IndexedPicture &picture, int *code)
{
    // GIF colour maps hold a power of two entries.
    int mapSize = 2;
    // Doubling from 2 gives the smallest power of two that holds the table: 1 entry gives 2, 3
    // give 4, 256 stay 256. The unused entries are black.
    while (mapSize < picture.table.size())
        mapSize *= 2;
    std::vector<GifColorType> colours(size_t(mapSize), GifColorType{0, 0, 0});
    for (int i = 0; i < picture.table.size(); ++i) {
        const QRgb c = picture.table[i];
        colours[size_t(i)] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    const int w = picture.indexed.width();
    const int h = picture.indexed.height();
    ColorMapObject *map = GifMakeMapObject(mapSize, colours.data());
    bool ok = map != nullptr;
    if (ok)
        ok = EGifPutScreenDesc(gif, w, h, map->BitsPerPixel, 0, map) == GIF_OK;
    // The graphics control extension is written only when an index stands for transparency, which
    // makes the file GIF89a.
    if (ok && picture.transparentIndex != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = picture.transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    if (ok)
        ok = EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType *>(picture.indexed.constScanLine(y)), w) == GIF_OK;
    // When the map could not be made there is no giflib error to read, so a memory error is
    // reported.
    if (!ok)
        *code = map ? gif->Error : E_GIF_ERR_NOT_ENOUGH_MEM;
    if (map)
        GifFreeMapObject(map);
    return ok;
}

} // namespace

// The picture is indexed before the file is opened, so a null or oversized picture creates no file
// at all.
bool writeGif(const QImage &image, const QString &path, QString *error, std::optional<QRgb> transparentColour)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    if (image.isNull()) {
        setError(error, QStringLiteral("Cannot write %1: the picture is empty").arg(shownPath));
        return false;
    }
    if (image.width() > kGifMaxSide || image.height() > kGifMaxSide) {
        setError(error, QStringLiteral("Cannot write %1: the picture is too large for GIF").arg(shownPath));
        return false;
    }
    const IndexedPicture picture = indexPicture(image, transparentColour);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shownPath, file.errorString()));
        return false;
    }
    int code = 0;
    GifFileType *gif = EGifOpen(&file, writeToDevice, &code);
    if (!gif) {
        file.cancelWriting();
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shownPath, gifErrorText(code)));
        return false;
    }
    // The GIF89a header is asked for only when the transparency extension follows; otherwise it is
    // GIF87a.
    EGifSetGifVersion(gif, picture.transparentIndex != NO_TRANSPARENT_COLOR);
    bool ok = putPicture(gif, picture, &code);
    int closeCode = 0;
    // The encoder is closed even after a failed write, so it is always freed. A close error is
    // reported only when nothing failed before it.
    const bool closed = EGifCloseFile(gif, &closeCode) == GIF_OK;
    if (ok && !closed) {
        ok = false;
        code = closeCode;
    }
    if (!ok) {
        // A device error explains a failed write better than giflib's generic code, so it comes
        // first.
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : gifErrorText(code);
        // Discards the temporary file; the target stays as it was.
        file.cancelWriting();
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shownPath, reason));
        return false;
    }
    // Commit renames the finished file over the target; only then does a GIF exist at `path`.
    if (!file.commit()) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shownPath, file.errorString()));
        return false;
    }
    return true;
}
