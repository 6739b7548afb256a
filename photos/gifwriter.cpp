#include "photos/gifwriter.h"

#include <QDir>
#include <QSaveFile>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

constexpr int kMaxColours = 256;
constexpr int kGifMaxSide = 65535;

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

QString gifErrorText(int code)
{
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

// Median cut over a 5-bit-per-channel histogram. Deterministic: ties are broken by position.
class MedianCut
{
public:
    void add(QRgb c)
    {
        Bin &b = m_bins[binIndex(qRed(c) >> 3, qGreen(c) >> 3, qBlue(c) >> 3)];
        ++b.count;
        b.r += qRed(c);
        b.g += qGreen(c);
        b.b += qBlue(c);
    }

    QList<QRgb> palette(int colours) const
    {
        std::vector<Box> boxes;
        Box all;
        for (int i = 0; i < int(m_bins.size()); ++i) {
            if (m_bins[size_t(i)].count)
                all.bins.push_back(i);
        }
        if (all.bins.empty())
            return {};
        shrink(all);
        boxes.push_back(std::move(all));

        while (int(boxes.size()) < colours) {
            // Split the box with the widest channel range, weighted by how many pixels it covers.
            int best = -1;
            double bestScore = 0;
            for (int i = 0; i < int(boxes.size()); ++i) {
                const Box &b = boxes[size_t(i)];
                if (b.bins.size() < 2)
                    continue;
                const int range = *std::max_element(b.range.begin(), b.range.end());
                const double score = double(range) * double(b.pixels);
                if (score > bestScore) {
                    bestScore = score;
                    best = i;
                }
            }
            if (best < 0)
                break;
            Box &box = boxes[size_t(best)];
            const int axis = int(std::max_element(box.range.begin(), box.range.end()) - box.range.begin());
            std::stable_sort(box.bins.begin(), box.bins.end(), [axis](int a, int b) {
                return channel(a, axis) < channel(b, axis);
            });
            // Cut where half the pixels lie on each side, keeping both halves non-empty.
            quint64 seen = 0;
            size_t cut = 1;
            for (size_t i = 0; i + 1 < box.bins.size(); ++i) {
                seen += m_bins[size_t(box.bins[i])].count;
                cut = i + 1;
                if (seen * 2 >= box.pixels)
                    break;
            }
            Box upper;
            upper.bins.assign(box.bins.begin() + std::ptrdiff_t(cut), box.bins.end());
            box.bins.resize(cut);
            shrink(box);
            shrink(upper);
            boxes.push_back(std::move(upper));
        }

        QList<QRgb> result;
        for (const Box &b : boxes) {
            quint64 n = 0, r = 0, g = 0, bl = 0;
            for (int i : b.bins) {
                const Bin &bin = m_bins[size_t(i)];
                n += bin.count;
                r += bin.r;
                g += bin.g;
                bl += bin.b;
            }
            result.append(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((bl + n / 2) / n)));
        }
        return result;
    }

private:
    struct Bin {
        quint64 count = 0, r = 0, g = 0, b = 0;
    };
    struct Box {
        std::vector<int> bins;
        std::array<int, 3> range{};
        quint64 pixels = 0;
    };

    static int binIndex(int r, int g, int b) { return (r << 10) | (g << 5) | b; }
    static int channel(int index, int axis) { return (index >> (10 - 5 * axis)) & 31; }

    void shrink(Box &box) const
    {
        std::array<int, 3> lo{31, 31, 31}, hi{0, 0, 0};
        box.pixels = 0;
        for (int i : box.bins) {
            box.pixels += m_bins[size_t(i)].count;
            for (int a = 0; a < 3; ++a) {
                lo[size_t(a)] = std::min(lo[size_t(a)], channel(i, a));
                hi[size_t(a)] = std::max(hi[size_t(a)], channel(i, a));
            }
        }
        for (int a = 0; a < 3; ++a)
            box.range[size_t(a)] = hi[size_t(a)] - lo[size_t(a)];
    }

    std::vector<Bin> m_bins = std::vector<Bin>(32 * 32 * 32);
};

int writeToDevice(GifFileType *gif, const GifByteType *data, int length)
{
    auto *file = static_cast<QSaveFile *>(gif->UserData);
    return int(file->write(reinterpret_cast<const char *>(data), length));
}

// The picture as palette indexes: at most 256 colours, one of them standing for transparency.
struct IndexedPicture {
    QImage indexed;
    QList<QRgb> table;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

IndexedPicture indexPicture(const QImage &image, std::optional<QRgb> transparentColour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    const QRgb key = transparentColour ? (*transparentColour | 0xff000000u) : 0;
    auto isTransparent = [&](QRgb p) {
        return qAlpha(p) < 128 || (transparentColour && (p | 0xff000000u) == key);
    };

    // Opaque copy for the colour reduction; transparent pixels are set to the index afterwards.
    QImage opaque(w, h, QImage::Format_RGB32);
    std::map<QRgb, int> distinct;
    MedianCut histogram;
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
            histogram.add(p);
            if (distinct.size() <= size_t(kMaxColours))
                distinct.emplace(p, 0);
        }
    }

    IndexedPicture result;
    const int limit = anyTransparent ? kMaxColours - 1 : kMaxColours;
    if (int(distinct.size()) <= limit) {
        for (const auto &entry : distinct)
            result.table.append(entry.first);
    } else {
        result.table = histogram.palette(limit);
    }
    if (result.table.isEmpty())
        result.table.append(qRgb(0, 0, 0)); // every pixel is transparent

    // Qt maps each pixel to the nearest table entry; with an exact table that is lossless.
    result.indexed = opaque.convertToFormat(QImage::Format_Indexed8, result.table, Qt::ThresholdDither);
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
    if (!ok)
        *code = map ? gif->Error : E_GIF_ERR_NOT_ENOUGH_MEM;
    if (map)
        GifFreeMapObject(map);
    return ok;
}

} // namespace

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
    EGifSetGifVersion(gif, picture.transparentIndex != NO_TRANSPARENT_COLOR);
    bool ok = putPicture(gif, picture, &code);
    int closeCode = 0;
    const bool closed = EGifCloseFile(gif, &closeCode) == GIF_OK;
    if (ok && !closed) {
        ok = false;
        code = closeCode;
    }
    if (!ok) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : gifErrorText(code);
        file.cancelWriting();
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shownPath, reason));
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(shownPath, file.errorString()));
        return false;
    }
    return true;
}
