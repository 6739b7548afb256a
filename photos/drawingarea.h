// The picture window's drawing area: a background picture with a drawing layer over it.
// Points and lines go to the layer, so the picture itself stays as loaded and the drawing
// survives the window being covered. Each stroke repaints only the rectangle it changed.
// Coordinates are pixels inside the sunken border, (0, 0) at the top-left corner.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPointF>

class DrawingArea : public QFrame {
    Q_OBJECT
public:
    explicit DrawingArea(QWidget *parent = nullptr);

    // Replaces the picture and removes the drawing. A null image leaves the area empty.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // A line of text shown in the area while it has no picture (e.g. which file could not be read).
    void setNote(const QString &note);
    QString note() const { return m_note; }

    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width);
    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor &color) { m_penColor = color; }
    QPointF currentPosition() const { return m_position; }

    // A dot of the pen's width and colour; `at` becomes the current position.
    void drawDot(const QPointF &at);
    // A line from the current position to `to`, which becomes the current position.
    void drawLineTo(const QPointF &to);
    // Removes the drawing and moves the current position to the origin; the picture stays.
    void clearDrawing();

    // The drawing alone: transparent where nothing was drawn.
    const QImage &drawing() const { return m_drawing; }
    // What the area shows inside its border: background, picture, drawing.
    QImage composed() const;

signals:
    // `button` is the button that went down; positions as for drawDot/drawLineTo.
    void pressed(Qt::MouseButton button, const QPointF &pos);
    // `buttons` are all buttons held during the move.
    void moved(Qt::MouseButtons buttons, const QPointF &pos);
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPen pen() const;
    QPointF toArea(const QPointF &widgetPos) const;
    // Repaints the part of the area a stroke from `a` to `b` may have touched.
    void updateStroke(const QPointF &a, const QPointF &b);
    void paintContents(QPainter &p, const QRect &area) const;

    QImage m_picture;
    QImage m_drawing;
    QString m_note;
    int m_penWidth = 1;
    QColor m_penColor = Qt::black;
    QPointF m_position;
};
