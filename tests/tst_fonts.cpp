// The faces that stand in for the designed fonts: outline faces that follow the display scale.
#include "app/fonts.h"
#include "common/testsupport.h"
#include "data/paths.h"
#include "ui/formfont.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Height of the ink of `text` drawn at the device pixel ratio, in device pixels.
int inkHeight(const QFont &font, const QString &text, qreal ratio)
{
    QImage image(QSize(200, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(10, 28), text);
    }
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 64) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bundledFacesAreOutlines();
    void dialogFace_data();
    void dialogFace();
};

void TestFonts::initTestCase()
{
    paths::setProgramFolder(builtProgramFolder());
    installFonts();
}

void TestFonts::bundledFacesAreOutlines()
{
    const QDir fonts(QDir(builtProgramFolder()).filePath(QStringLiteral("fonts")));
    const QStringList files = bundledFontFiles();
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        QVERIFY2(id >= 0, qPrintable(file));
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            QVERIFY2(QFontDatabase::isSmoothlyScalable(family), qPrintable(file + u' ' + family));
    }
}

void TestFonts::dialogFace_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("dialog font") << 8.25;
    QTest::newRow("Home and History") << 9.75;
}

void TestFonts::dialogFace()
{
    QFETCH(qreal, points);
    const QFont font = formfont::sansSerif(points);
    const QFontInfo info(font);
    QVERIFY2(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()), qPrintable(info.family()));

    // Close to the old face's metrics at 8.25 points (6.2 pixels a letter, lines 13 pixels apart),
    // so the designed layouts keep their room; 9.75 points is that, grown by the points.
    const QFontMetricsF metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const qreal growth = points / 8.25;
    QVERIFY2(qAbs(metrics.horizontalAdvance(alphabet) / 52 / growth - 6.2) < 0.5,
             qPrintable(QString::number(metrics.horizontalAdvance(alphabet) / 52)));
    QVERIFY2(qAbs(metrics.lineSpacing() / growth - 13) < 1.3, qPrintable(QString::number(metrics.lineSpacing())));

    // At display scale 2 the letters are drawn twice as tall: a bitmap face keeps its pixel
    // size there and only the spaces between its letters grow.
    const int height1 = inkHeight(font, QStringLiteral("HHHH"), 1);
    const int height2 = inkHeight(font, QStringLiteral("HHHH"), 2);
    QVERIFY(height1 > 4);
    const qreal ratio = qreal(height2) / height1;
    QVERIFY2(ratio > 1.75 && ratio < 2.3, qPrintable(QString::number(ratio)));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
