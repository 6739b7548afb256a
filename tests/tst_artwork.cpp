// The built pictures (Images folder and built-in resources) and the GIF writer.
#include "data/content.h"
#include "photos/gifwriter.h"
#include "ui/picturebox.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file in the Images folder of the program folder that the build passes in
// VANTARO_TEST_PROGRAM_DIR.
QString imagePath(const QString &file)
{
    return QDir(QStringLiteral(VANTARO_TEST_PROGRAM_DIR)).filePath(QStringLiteral("Images/") + file);
}

// Reads a picture, checking what it really is rather than what its name says.
QImage readAs(const QString &path, const QByteArray &format)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // format() reports the content's real format once content decides; a mismatch gives a null
    // image, which every caller treats as failure.
    if (reader.format() != format)
        return {};
    return reader.read();
}

// Mean absolute difference per colour channel over all pixels, on a 0 to 255 scale, with alpha
// ignored. The loops follow a's size, so callers pass images of equal size. Example: a 10-pixel
// image with one pixel off by 30 in red only gives 30 / (3 * 10) = 1.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void flags();
    void portraits();
    void photosAndThumbnails();
    void backgrounds_data();
    void backgrounds();
    void builtinPictures_data();
    void builtinPictures();
    void twins_data();
    void twins();
    void cursors_data();
    void cursors();
    void gifRoundTrip_data();
    void gifRoundTrip();
    void gifTransparency();
    void gifUnwritableTarget();
};

void TestArtwork::flags()
{
    // Every team in the content list must have a flag named after it that really is a GIF: the
    // first four bytes are checked, then the decoder confirms the format from the content.
    for (const QString &team : content::teamList()) {
        const QString path = imagePath(team + QStringLiteral(".gif"));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QCOMPARE(file.read(4), QByteArray("GIF8"));
        const QImage flag = readAs(path, "gif");
        QVERIFY2(!flag.isNull(), qPrintable(path));
        // Fits the squad window's flag panel (650 twips, 43 px) at status-bar height.
        QCOMPARE(flag.size(), QSize(30, 20));
    }
}

void TestArtwork::portraits()
{
    QSet<QString> seen;
    // Several managers share a portrait, so each file is checked once; the set's final size counts
    // the distinct portraits.
    for (const content::ManagerRow &row : content::managers()) {
        const QString file = QString::fromUtf8(row.portrait);
        if (seen.contains(file))
            continue;
        seen.insert(file);
        const QImage portrait = readAs(imagePath(file), "jpeg");
        QVERIFY2(!portrait.isNull(), qPrintable(file));
        // Taller than wide: an upright picture.
        QVERIFY2(portrait.height() > portrait.width(), qPrintable(file));
    }
    QCOMPARE(seen.size(), 22); // 21 managers' own portraits and the stand-by one
}

void TestArtwork::photosAndThumbnails()
{
    for (const content::PhotoRow &row : content::photos()) {
        const QString file = QString::fromUtf8(row.file);
        const QImage photo = readAs(imagePath(file), "jpeg");
        QVERIFY2(!photo.isNull(), qPrintable(file));
        // Gallery pages 1 and 2 hold upright 480 by 640 photos; later pages hold 640 by 480 ones.
        const bool portrait = row.galleryPage <= 2;
        QCOMPARE(photo.size(), portrait ? QSize(480, 640) : QSize(640, 480));

        // Thumbnails are built-in resources keyed by the row's image number; their long side is
        // 130 pixels and follows the photo's orientation.
        const QString thumbPath = QStringLiteral(":/builtin/thumbs/Image%1.jpg").arg(row.image);
        const QImage thumb = readAs(thumbPath, "jpeg");
        QVERIFY2(!thumb.isNull(), qPrintable(thumbPath));
        QCOMPARE(std::max(thumb.width(), thumb.height()), 130);
        QCOMPARE(thumb.height() > thumb.width(), portrait);
    }
}

void TestArtwork::backgrounds_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("home") << imagePath(QString::fromLatin1(content::homeBackgroundFile));
    QTest::newRow("page") << QStringLiteral(":/builtin/page_background.rgb32");
    QTest::newRow("window") << QStringLiteral(":/builtin/window_background.rgb32");
}

void TestArtwork::backgrounds()
{
    QFETCH(QString, path);
    // .rgb32 resources are raw pixels, so their 800 by 600 size must be supplied to
    // builtinRawPicture; other files are decoded as JPEG.
    const QImage img = path.endsWith(QLatin1String(".rgb32"))
        ? builtinRawPicture(path, QSize(800, 600)).toImage()
        : readAs(path, "jpeg");
    QVERIFY2(!img.isNull(), qPrintable(path));
    QCOMPARE(img.size(), QSize(800, 600));
    if (path.contains(QLatin1String("window")))
        return; // shows only in the margins; no text on it
    // The welcome text is white, in the top-left 700 x 130 pixels.
    double sum = 0;
    // The sampled area runs x 8 to 704 and y 8 to 137, 697 by 130 pixels, which are the divisors
    // below; a mean grey under 90 keeps white text readable on it.
    for (int y = 8; y < 138; ++y) {
        for (int x = 8; x < 705; ++x)
            sum += qGray(img.pixel(x, y));
    }
    QVERIFY2(sum / (130.0 * 697.0) < 90, qPrintable(QString::number(sum / (130.0 * 697.0))));
}

void TestArtwork::builtinPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    // Application icons are square PNGs at five sizes; toolbar pictures are 21 by 17 GIFs with a
    // transparent background.
    for (int side : {16, 32, 48, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("icon%1").arg(side)))
            << QStringLiteral(":/builtin/icon%1.png").arg(side) << QByteArray("png") << QSize(side, side);
    for (const char *key : {"open", "save", "back", "forward", "stop", "refresh", "home", "connect", "disconnect"})
        QTest::newRow(key) << QStringLiteral(":/builtin/toolbar/%1.gif").arg(QLatin1String(key)) << QByteArray("gif")
                           << QSize(21, 17);
}

void TestArtwork::builtinPictures()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    const QImage img = readAs(path, format);
    QVERIFY2(!img.isNull(), qPrintable(path));
    QCOMPARE(img.size(), size);
    if (format == "gif") {
        // Light grey is the toolbar's mask colour: the background, not the picture.
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        // More than 40 fully opaque pixels rules out a toolbar picture that came out almost all
        // mask.
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x)
                opaque += qAlpha(img.pixel(x, y)) == 255;
        }
        QVERIFY(opaque > 40);
    }
}

void TestArtwork::twins_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<double>("tolerance"); // mean difference of the twin brought down to 1x
    // The default tolerance of 12 is on meanDifference's 0 to 255 scale; toolbar pixel art gets
    // 40.
    auto row = [](const QString &name, const QString &path, const char *format, double tolerance = 12) {
        QTest::newRow(qPrintable(name)) << path << QByteArray(format) << tolerance;
    };
    for (const char *team : {"France", "England", "U.S.A", "Republic of Ireland"})
        row(QStringLiteral("flag %1").arg(QLatin1String(team)), imagePath(QLatin1String(team) + QStringLiteral(".gif")), "gif");
    for (const char *file : {"unman.jpg", "camman.jpg"})
        row(QLatin1String(file), imagePath(QLatin1String(file)), "jpeg");
    for (int image : {1, 21, 37})
        row(QStringLiteral("thumbnail %1").arg(image), QStringLiteral(":/builtin/thumbs/Image%1.jpg").arg(image), "jpeg");
    row(QStringLiteral("home"), imagePath(QString::fromLatin1(content::homeBackgroundFile)), "jpeg");
    row(QStringLiteral("page background"), QStringLiteral(":/builtin/page_background.rgb32"), "raw");
    row(QStringLiteral("window background"), QStringLiteral(":/builtin/window_background.rgb32"), "raw");
    for (const char *key : {"open", "home", "connect"})
        // Pixel art: its one-pixel outlines are half as thick in the twin.
        row(QStringLiteral("toolbar %1").arg(QLatin1String(key)), QStringLiteral(":/builtin/toolbar/%1.gif").arg(QLatin1String(key)), "gif", 40);
}

// Every picture a scaled window or a screen of display scale 2 shows has a twin with twice the
// pixels beside it: the same picture, drawn anew at that size rather than enlarged.
void TestArtwork::twins()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(double, tolerance);
    const bool raw = format == "raw";
    const QImage one = raw ? builtinRawPicture(path, QSize(800, 600)).toImage() : readAs(path, format);
    QVERIFY2(!one.isNull(), qPrintable(path));
    const QString twinPath = raw ? QString(path).replace(QStringLiteral(".rgb32"), QStringLiteral("@2x.jpg"))
                                 : path.left(path.lastIndexOf(u'.')) + QStringLiteral("@2x") + path.mid(path.lastIndexOf(u'.'));
    QImage twin = readAs(twinPath, raw ? QByteArray("jpeg") : format);
    QVERIFY2(!twin.isNull(), qPrintable(twinPath));
    twin.setDevicePixelRatio(1); // its name says 2; here pixels are compared
    // Exactly twice as wide and high, so the twin is not cropped or padded.
    QCOMPARE(twin.size(), one.size() * 2);
    // The same picture: brought down to the small one's size (on the toolbar's grey where it is
    // transparent), it differs only in its finer detail.
    auto onGrey = [](const QImage &img) {
        QImage flat(img.size(), QImage::Format_RGB32);
        flat.fill(QColor(192, 192, 192));
        QPainter(&flat).drawImage(0, 0, img);
        return flat;
    };
    // Smooth scaling brings the twin down to the small size; what difference remains is detail the
    // small picture cannot hold.
    const QImage down = onGrey(twin).scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = meanDifference(down, onGrey(one));
    QVERIFY2(difference < tolerance, qPrintable(QString::number(difference)));
}

void TestArtwork::cursors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("hand") << QStringLiteral(":/builtin/hand.png") << QPoint(5, 0);
    QTest::newRow("pencil") << QStringLiteral(":/builtin/pencil.png") << QPoint(11, 20);
}

void TestArtwork::cursors()
{
    QFETCH(QString, path);
    QFETCH(QPoint, hotSpot);
    // Converted to ARGB32 so each pixel can be compared with exact 0xAARRGGBB values.
    const QImage img = readAs(path, "png").convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!img.isNull(), qPrintable(path));
    QCOMPARE(img.size(), QSize(32, 32));
    // Monochrome: transparent, or opaque black or white.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            QCOMPARE(qAlpha(p), 255);
            QVERIFY(p == 0xff000000u || p == 0xffffffffu);
        }
    }
    // The hot spot lies on the drawing's black edge.
    QCOMPARE(img.pixel(hotSpot), 0xff000000u);
}

void TestArtwork::gifRoundTrip_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<double>("tolerance");

    // A flat blue with a red diagonal that wraps at row 30: two colours, which a GIF palette holds
    // exactly, hence a tolerance of zero.
    QImage few(40, 30, QImage::Format_RGB32);
    few.fill(QColor(10, 120, 200));
    for (int x = 0; x < 40; ++x)
        few.setPixel(x, x % 30, qRgb(250, 20, 20));
    QTest::newRow("few colours are kept exactly") << few << 0.0;

    // Red follows x and green follows y, so each of the 12288 pixels has its own colour, far
    // beyond a GIF palette's 256; the writer must reduce colours, and a mean error up to 6 is
    // allowed.
    QImage gradient(128, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 128; ++x)
            gradient.setPixel(x, y, qRgb(x * 2, y * 2 + 40, 255 - x - y));
    }
    QTest::newRow("a photo's many colours come back close") << gradient << 6.0;
}

void TestArtwork::gifRoundTrip()
{
    QFETCH(QImage, image);
    QFETCH(double, tolerance);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.gif"));
    QString error;
    QVERIFY2(writeGif(image, path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // With no transparent colour given the header is GIF87a; gifTransparency expects GIF89a once a
    // mask colour is passed.
    QCOMPARE(file.read(6), QByteArray("GIF87a"));
    const QImage back = readAs(path, "gif");
    QCOMPARE(back.size(), image.size());
    QVERIFY2(meanDifference(image, back) <= tolerance, qPrintable(QString::number(meanDifference(image, back))));
    // Only the result is in the folder, so no temporary or partial file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.gif")});
}

void TestArtwork::gifTransparency()
{
    // The toolbar's light grey is given as the transparent colour: pixels of exactly that colour
    // must read back with zero alpha, and the green line must keep its colour.
    const QColor mask(192, 192, 192);
    QImage img(21, 17, QImage::Format_RGB32);
    img.fill(mask);
    for (int x = 5; x < 15; ++x)
        img.setPixel(x, 8, qRgb(0, 128, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mask.gif"));
    QString error;
    QVERIFY2(writeGif(img, path, &error, mask.rgb()), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(6), QByteArray("GIF89a"));
    const QImage back = readAs(path, "gif").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(back.pixel(0, 0)), 0);
    QCOMPARE(back.pixel(10, 8), qRgb(0, 128, 0));
}

void TestArtwork::gifUnwritableTarget()
{
    QTemporaryDir dir;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The parent folders do not exist, so the file cannot be created; the error must name it, and
    // nothing may appear in the temporary folder.
    const QString path = dir.filePath(QStringLiteral("missing/folder/out.gif"));
    QString error;
    QVERIFY(!writeGif(img, path, &error));
    QVERIFY(error.contains(QLatin1String("out.gif")));
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // A null image is refused as well, with a message and still no file.
    QVERIFY(!writeGif(QImage(), dir.filePath(QStringLiteral("empty.gif")), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
