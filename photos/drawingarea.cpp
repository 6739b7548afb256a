/*
 * Implements a framed picture box on which the user draws over an optional loaded picture. Strokes
 * are painted onto a transparent layer the size of the contents rect. Each stroke or clearing is
 * pushed onto a QUndoStack as a StepCommand that only records it; after undo or redo,
 * rebuildDrawing repaints the layer from the applied steps. Painting puts the background, then the
 * picture or a wrapped note, then the layer; the same routine makes composed and
 * pictureWithDrawing. Mouse presses and moves are only forwarded as signals, and the caller builds
 * strokes through drawDot, drawLineTo and endStroke.
 */
#include "drawingarea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QUndoStack>

namespace {

// The sunken border of a picture box: two pixels on each side.
constexpr int kBorderWidth = 2;
// Inset of the note's text from the visible edges, in pixels.
constexpr int kNoteMargin = 8;

QImage emptyLayer(const QSize &size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so the layer must be filled to start transparent.
    layer.fill(Qt::transparent);
    return layer;
}

} // namespace

// The area replays the drawing itself after an undo or a redo, so a step's own undo and redo
// have nothing to do: the step is its record.
class DrawingArea::StepCommand : public QUndoCommand {
public:
    explicit StepCommand(const Step &step)
        : m_step(step)
    {
        // The text labels the command on the undo stack.
        setText(step.clear ? QStringLiteral("Clear") : QStringLiteral("Stroke"));
    }
    Step &step() { return m_step; }
    const Step &step() const { return m_step; }
    void undo() override {}
    void redo() override {}

private:
    Step m_step;
};

DrawingArea::DrawingArea(QWidget *parent)
    : QFrame(parent)
    , m_history(new QUndoStack(this))
{
    // indexChanged covers push, undo and redo; cleanChanged covers saving and moving onto or off
    // the saved step.
    connect(m_history, &QUndoStack::indexChanged, this, &DrawingArea::historyChanged);
    connect(m_history, &QUndoStack::cleanChanged, this, &DrawingArea::historyChanged);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorderWidth);
    // paintEvent covers every pixel it is asked for, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    const QPixmap pencil(QStringLiteral(":/builtin/pencil.png"));
    if (!pencil.isNull())
        setCursor(QCursor(pencil, 11, 20));
    // resizeEvent keeps this layer the size of the contents rect from now on.
    m_drawing = emptyLayer(contentsRect().size());
}

DrawingArea::~DrawingArea()
{
    // The history, a child, is cleared after this part of the object is gone: it must not call back.
    m_history->disconnect(this);
}

void DrawingArea::setPicture(const QImage &picture)
{
    // Kept in a format that paints without conversion.
    m_picture = picture.isNull() ? QImage()
                                 : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                     : QImage::Format_RGB32);
    // A null picture keeps the note, which shows only when there is no picture.
    if (!m_picture.isNull())
        m_note.clear();
    // m_openStroke points at a command in the history, which clear deletes, so it is dropped as
    // well.
    m_openStroke = nullptr;
    m_history->clear(); // and clean: a picture just loaded holds nothing unsaved
    m_position = QPointF();
    resizeToContents();
    // Filled after the resize, so whatever the resized layer carried over is wiped.
    m_drawing.fill(Qt::transparent);
    update();
    emit pictureChanged();
    emit historyChanged();
}

void DrawingArea::setEmptySize(const QSize &size)
{
    m_emptySize = size;
    if (m_picture.isNull())
        resizeToContents();
}

void DrawingArea::resizeToContents()
{
    const QSize inner = m_picture.isNull() ? m_emptySize : m_picture.size();
    // The frame is added on each side: a 640×480 picture with a frame width of 2 gives a 644×484
    // widget; an invalid size leaves the widget as it is.
    if (inner.isValid())
        resize(inner + QSize(2 * frameWidth(), 2 * frameWidth()));
}

void DrawingArea::setNote(const QString &note)
{
    m_note = note;
    update();
}

void DrawingArea::setPenWidth(int width)
{
    // Widths below 1 are ignored and the previous width stays.
    if (width >= 1)
        m_penWidth = width;
}

QPen DrawingArea::pen(const Step &step) const
{
    // Round caps make a single point paint as a dot of the pen's width.
    return QPen(step.color, step.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawingArea::paintSegment(const Step &step, qsizetype index)
{
    // Replaying a step draws exactly what drawing it did, segment by segment.
    QPainter p(&m_drawing);
    p.setPen(pen(step));
    // Segment i joins point i−1 to point i; segment 0 paints only for a step begun as a dot, since
    // a line step's first point is the earlier position.
    if (index > 0)
        p.drawLine(step.points[index - 1], step.points[index]);
    else if (step.startsWithDot)
        p.drawPoint(step.points[0]);
}

const DrawingArea::Step &DrawingArea::stepAt(int index) const
{
    // beginStep is the only place that pushes, so every command is a StepCommand.
    return static_cast<const StepCommand *>(m_history->command(index))->step();
}

void DrawingArea::beginStep(const Step &step)
{
    // A new step drops the steps that could have been redone (and the clean state among them).
    auto *command = new StepCommand(step);
    m_history->push(command);
    // A clearing is never extended, so it leaves no open stroke.
    m_openStroke = step.clear ? nullptr : command;
}

void DrawingArea::drawDot(const QPointF &at)
{
    // A dot is a step of its own, painted at once as segment 0; the position moves to it so a
    // following line continues from there.
    beginStep(Step{false, m_penColor, m_penWidth, true, {at}, m_position});
    paintSegment(m_openStroke->step(), 0);
    m_position = at;
    updateStroke(at, at, m_penWidth);
}

void DrawingArea::drawLineTo(const QPointF &to)
{
    // A line extends the open stroke only while the pen's colour and width are unchanged;
    // otherwise a new step begins at the current position, so its first segment joins from there.
    const bool samePen = m_openStroke && m_openStroke->step().color == m_penColor
                         && m_openStroke->step().width == m_penWidth;
    if (!samePen)
        beginStep(Step{false, m_penColor, m_penWidth, false, {m_position}, m_position});
    // Never null here: a new non-clearing step has just been opened if there was none.
    Step &stroke = m_openStroke->step();
    stroke.points.append(to);
    paintSegment(stroke, stroke.points.size() - 1);
    updateStroke(m_position, to, m_penWidth);
    m_position = to;
}

void DrawingArea::endStroke()
{
    // The next line opens a new step, so each stroke is undone as one step.
    m_openStroke = nullptr;
}

void DrawingArea::clearDrawing()
{
    endStroke();
    // Clearing an empty layer records no step, so it adds nothing to undo.
    if (hasDrawing())
        beginStep(Step{true, {}, 1, false, {}, m_position});
    m_drawing.fill(Qt::transparent);
    m_position = QPointF();
    update(contentsRect());
}

bool DrawingArea::canUndo() const
{
    return m_history->canUndo();
}

bool DrawingArea::canRedo() const
{
    return m_history->canRedo();
}

void DrawingArea::undo()
{
    endStroke();
    // Ending the stroke first keeps a following line from extending a step that undo has taken
    // back.
    if (!canUndo())
        return;
    m_history->undo();
    rebuildDrawing();
    // After undo the index names the step just undone; with three steps, undo gives index 2 and
    // the pen returns to where step 2 began.
    m_position = stepAt(m_history->index()).positionBefore;
    update(contentsRect());
}

void DrawingArea::redo()
{
    endStroke();
    if (!canRedo())
        return;
    m_history->redo();
    rebuildDrawing();
    // After redo the index counts the applied steps, which positionAfter takes.
    m_position = positionAfter(m_history->index());
    update(contentsRect());
}

QPointF DrawingArea::positionAfter(int steps) const
{
    // With no step applied the pen returns to where the first step began, or to the origin when
    // there is none.
    if (steps == 0)
        return m_history->count() == 0 ? QPointF() : stepAt(0).positionBefore;
    const Step &last = stepAt(steps - 1);
    // After a clearing the pen is at the origin, as clearDrawing leaves it.
    return last.clear ? QPointF() : last.points.last();
}

void DrawingArea::rebuildDrawing()
{
    m_drawing.fill(Qt::transparent);
    const int applied = m_history->index();
    int first = 0;
    // Only the steps after the last applied clearing are replayed: with stroke, clear, stroke all
    // applied, first is 2.
    for (int i = 0; i < applied; ++i) {
        if (stepAt(i).clear)
            first = i + 1;
    }
    for (int i = first; i < applied; ++i) {
        const Step &step = stepAt(i);
        for (qsizetype segment = 0; segment < step.points.size(); ++segment)
            paintSegment(step, segment);
    }
}

bool DrawingArea::hasDrawing() const
{
    // A clearing is recorded only over a drawing, and every stroke draws something.
    const int applied = m_history->index();
    return applied > 0 && !stepAt(applied - 1).clear;
}

bool DrawingArea::hasUnsavedDrawing() const
{
    // A drawing counts as unsaved only when the history has moved off the step markSaved recorded.
    return hasDrawing() && !m_history->isClean();
}

void DrawingArea::markSaved()
{
    m_history->setClean();
    // Emitted here too, since cleanChanged does not fire when the history was already clean.
    emit historyChanged();
}

void DrawingArea::updateStroke(const QPointF &a, const QPointF &b, int width)
{
    // Half the pen on each side, plus a pixel for rounding of the aliased caps.
    const qreal reach = width / 2.0 + 2;
    // Reach is added around the segment: a width 4 pen from (10,10) to (20,10) repaints about
    // (6,6)–(24,14) in layer coordinates, then moved to widget coordinates and kept inside the
    // frame.
    const QRect box = QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect();
    const QRect inner = contentsRect();
    update(box.translated(inner.topLeft()) & inner);
}

QImage DrawingArea::composed() const
{
    QImage image(contentsRect().size(), QImage::Format_RGB32);
    QPainter p(&image);
    // paintContents fills the whole rect first, so no uninitialised pixels remain.
    paintContents(p, image.rect());
    return image;
}

QImage DrawingArea::pictureWithDrawing() const
{
    if (m_picture.isNull())
        return {};
    // The image has the picture's size, so drawing beyond the picture is cut off; its resolution
    // is copied over.
    QImage image(m_picture.size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(m_picture.dotsPerMeterX());
    image.setDotsPerMeterY(m_picture.dotsPerMeterY());
    QPainter p(&image);
    paintContents(p, image.rect());
    return image;
}

void DrawingArea::paintContents(QPainter &p, const QRect &area) const
{
    p.fillRect(area, palette().color(backgroundRole()));
    if (!m_picture.isNull()) {
        // Parts of the area beyond the picture show only the background.
        const QRect source = area & m_picture.rect();
        if (!source.isEmpty())
            p.drawImage(source.topLeft(), m_picture, source);
    } else if (!m_note.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        // Wrapped within the part of the area its window shows.
        QRect box(QPoint(0, 0), m_drawing.size());
        if (const QWidget *parent = parentWidget())
            box &= QRect(-geometry().topLeft() - contentsRect().topLeft(), parent->size());
        box.adjust(kNoteMargin, kNoteMargin, -kNoteMargin, -kNoteMargin);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_note);
    }
    const QRect drawn = area & m_drawing.rect();
    if (!drawn.isEmpty())
        p.drawImage(drawn.topLeft(), m_drawing, drawn);
}

void DrawingArea::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect inner = contentsRect();
    // Only the dirty part of the contents is painted, translated so paintContents works in layer
    // coordinates.
    const QRect dirty = event->rect() & inner;
    if (!dirty.isEmpty()) {
        p.save();
        p.setClipRect(dirty);
        p.translate(inner.topLeft());
        paintContents(p, dirty.translated(-inner.topLeft()));
        p.restore();
    }
    // The frame is redrawn only when the update reaches outside the contents, which stroke updates
    // never do.
    if (!inner.contains(event->rect()))
        drawFrame(&p);
}

void DrawingArea::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QSize size = contentsRect().size();
    // An unchanged size keeps the layer without copying.
    if (size == m_drawing.size())
        return;
    // The drawing keeps its place at the top-left corner.
    QImage layer = emptyLayer(size);
    // A larger layer keeps the whole drawing; a smaller one drops what lies past its right and
    // bottom edges.
    QPainter(&layer).drawImage(0, 0, m_drawing);
    m_drawing = layer;
}

QPointF DrawingArea::toArea(const QPointF &widgetPos) const
{
    // Positions in the signals are in layer coordinates, where the strokes' points are kept.
    return widgetPos - QPointF(contentsRect().topLeft());
}

void DrawingArea::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button(), toArea(event->position()));
}

void DrawingArea::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event->buttons(), toArea(event->position()));
}

void DrawingArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release ends the stroke.
    if (event->button() == Qt::LeftButton)
        endStroke();
    QFrame::mouseReleaseEvent(event);
}
