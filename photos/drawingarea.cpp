#include "drawingarea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>

namespace {

// The sunken border of a picture box: two pixels on each side.
constexpr int kBorderWidth = 2;
constexpr int kNoteMargin = 8;

QImage emptyLayer(const QSize &size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

} // namespace

DrawingArea::DrawingArea(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorderWidth);
    // paintEvent covers every pixel it is asked for, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    const QPixmap pencil(QStringLiteral(":/builtin/pencil.png"));
    if (!pencil.isNull())
        setCursor(QCursor(pencil, 11, 20));
    m_drawing = emptyLayer(contentsRect().size());
}

void DrawingArea::setPicture(const QImage &picture)
{
    // Kept in a format that paints without conversion.
    m_picture = picture.isNull() ? QImage()
                                 : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                     : QImage::Format_RGB32);
    if (!m_picture.isNull())
        m_note.clear();
    m_drawing.fill(Qt::transparent);
    update();
    emit pictureChanged();
}

void DrawingArea::setNote(const QString &note)
{
    m_note = note;
    update();
}

void DrawingArea::setPenWidth(int width)
{
    if (width >= 1)
        m_penWidth = width;
}

QPen DrawingArea::pen() const
{
    return QPen(m_penColor, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawingArea::drawDot(const QPointF &at)
{
    {
        QPainter p(&m_drawing);
        p.setPen(pen());
        p.drawPoint(at);
    }
    m_position = at;
    updateStroke(at, at);
}

void DrawingArea::drawLineTo(const QPointF &to)
{
    {
        QPainter p(&m_drawing);
        p.setPen(pen());
        p.drawLine(m_position, to);
    }
    updateStroke(m_position, to);
    m_position = to;
}

void DrawingArea::clearDrawing()
{
    m_drawing.fill(Qt::transparent);
    m_position = QPointF();
    update(contentsRect());
}

void DrawingArea::updateStroke(const QPointF &a, const QPointF &b)
{
    // Half the pen on each side, plus a pixel for rounding of the aliased caps.
    const qreal reach = m_penWidth / 2.0 + 2;
    const QRect box = QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect();
    const QRect inner = contentsRect();
    update(box.translated(inner.topLeft()) & inner);
}

QImage DrawingArea::composed() const
{
    QImage image(contentsRect().size(), QImage::Format_RGB32);
    QPainter p(&image);
    paintContents(p, image.rect());
    return image;
}

void DrawingArea::paintContents(QPainter &p, const QRect &area) const
{
    p.fillRect(area, palette().color(backgroundRole()));
    if (!m_picture.isNull()) {
        const QRect source = area & m_picture.rect();
        if (!source.isEmpty())
            p.drawImage(source.topLeft(), m_picture, source);
    } else if (!m_note.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        // Wrapped within the part of the area its window shows: the area may reach past the window's edge.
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
    const QRect dirty = event->rect() & inner;
    if (!dirty.isEmpty()) {
        p.save();
        p.setClipRect(dirty);
        p.translate(inner.topLeft());
        paintContents(p, dirty.translated(-inner.topLeft()));
        p.restore();
    }
    if (!inner.contains(event->rect()))
        drawFrame(&p);
}

void DrawingArea::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QSize size = contentsRect().size();
    if (size == m_drawing.size())
        return;
    // The drawing keeps its place at the top-left corner.
    QImage layer = emptyLayer(size);
    QPainter(&layer).drawImage(0, 0, m_drawing);
    m_drawing = layer;
}

QPointF DrawingArea::toArea(const QPointF &widgetPos) const
{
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
