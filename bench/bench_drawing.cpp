// Pen strokes in the picture window's drawing area: 10,000 pen-move segments over an
// 800 x 600 picture, offscreen. Reports the time per segment for three ways of keeping the
// screen up to date:
//   marked     - each segment marks the rectangle it changed; one paint at the end
//   painted    - each segment's rectangle is painted before the next segment (as mouse moves arrive)
//   whole area - each segment repaints the whole area (what a plain update() per stroke costs)
#include "photos/drawingarea.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include <random>
#include <vector>

namespace {

constexpr int kSegments = 10000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

enum class Repaint { Marked, Painted, WholeArea };

QImage testPicture()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, kWidth, kHeight);
    gradient.setColorAt(0, QColor(30, 90, 40));
    gradient.setColorAt(1, QColor(200, 220, 120));
    p.fillRect(picture.rect(), gradient);
    return picture;
}

// A wandering pen: short steps as a mouse reports them, kept inside the picture. Fixed seed.
std::vector<QPointF> penPath()
{
    std::mt19937 random(2002);
    std::uniform_int_distribution<int> step(-12, 12);
    std::vector<QPointF> path;
    path.reserve(kSegments + 1);
    QPointF at(kWidth / 2.0, kHeight / 2.0);
    path.push_back(at);
    for (int i = 0; i < kSegments; ++i) {
        at.setX(qBound(0.0, at.x() + step(random), kWidth - 1.0));
        at.setY(qBound(0.0, at.y() + step(random), kHeight - 1.0));
        path.push_back(at);
    }
    return path;
}

void drawSegments(benchmark::State &state, Repaint repaint)
{
    const std::vector<QPointF> path = penPath();
    DrawingArea area;
    area.resize(kWidth + 2 * area.frameWidth(), kHeight + 2 * area.frameWidth());
    area.setPicture(testPicture());
    area.setPenWidth(int(state.range(0)));
    area.show();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        area.clearDrawing();
        area.drawDot(path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            area.drawLineTo(path[i]);
            if (repaint == Repaint::WholeArea)
                area.update();
            if (repaint != Repaint::Marked)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
    state.counters["per_segment"] =
        benchmark::Counter(double(state.iterations()) * kSegments, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Segments_Marked(benchmark::State &state)
{
    drawSegments(state, Repaint::Marked);
}

void BM_Segments_Painted(benchmark::State &state)
{
    drawSegments(state, Repaint::Painted);
}

void BM_Segments_WholeArea(benchmark::State &state)
{
    drawSegments(state, Repaint::WholeArea);
}

} // namespace

// Argument: the pen width in pixels.
BENCHMARK(BM_Segments_Marked)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Segments_Painted)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Segments_WholeArea)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
