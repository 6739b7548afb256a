// The picture window's drawing area: a background picture with a drawing layer over it.
// Points and lines go to the layer, so the picture itself stays as loaded and the drawing
// survives the window being covered. Each stroke repaints only the rectangle it changed.
// Coordinates are pixels inside the sunken border, (0, 0) at the top-left corner: the picture's
// own pixels, since the area takes the picture's size.
// Strokes and clearing are kept as steps on an undo stack; its clean state is "saved".
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPointF>

class QUndoStack;

class DrawingArea : public QFrame {
    Q_OBJECT
public:
    explicit DrawingArea(QWidget *parent = nullptr);
    ~DrawingArea() override;

    // Replaces the picture and removes the drawing and its history. The area takes the picture's
    // size; a null image leaves it empty at its empty size.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // The size inside the border while there is no picture.
    void setEmptySize(const QSize &size);
    // A line of text shown in the area while it has no picture (e.g. which file could not be read).
    void setNote(const QString &note);
    QString note() const { return m_note; }

    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width);
    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor &color) { m_penColor = color; }
    QPointF currentPosition() const { return m_position; }

    // A dot of the pen's width and colour that starts a stroke; `at` becomes the current position.
    void drawDot(const QPointF &at);
    // A line from the current position to `to`, which becomes the current position. It belongs to
    // the open stroke, or starts one.
    void drawLineTo(const QPointF &to);
    // The pen left the paper: the next line starts another stroke.
    void endStroke();
    // Removes the drawing and moves the current position to the origin; the picture stays.
    // Clearing can be undone like a stroke.
    void clearDrawing();

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    // Something is drawn that has not been saved since (the picture alone is never unsaved).
    bool hasUnsavedDrawing() const;
    // What is shown now counts as saved.
    void markSaved();

    // The drawing alone: transparent where nothing was drawn.
    const QImage &drawing() const { return m_drawing; }
    bool hasDrawing() const;
    // What the area shows inside its border: background, picture, drawing.
    QImage composed() const;
    // The picture with the drawing on it, as the area shows it: what Save As writes.
    QImage pictureWithDrawing() const;

signals:
    // `button` is the button that went down; positions as for drawDot/drawLineTo.
    void pressed(Qt::MouseButton button, const QPointF &pos);
    // `buttons` are all buttons held during the move.
    void moved(Qt::MouseButtons buttons, const QPointF &pos);
    void pictureChanged();
    // canUndo(), canRedo() or hasUnsavedDrawing() may have changed.
    void historyChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A stroke (a dot or a first line, then lines) or a clearing of the drawing.
    struct Step {
        bool clear = false;
        QColor color;
        int width = 1;
        bool startsWithDot = false;
        QList<QPointF> points; // the first is where the stroke started
        QPointF positionBefore;
    };

    // One step of the history: the undo stack holds them, and the drawing is replayed from them.
    class StepCommand;

    const Step &stepAt(int index) const;
    QPen pen(const Step &step) const;
    void paintSegment(const Step &step, qsizetype index);
    void beginStep(const Step &step);
    // Redraws the layer from the steps that are applied.
    void rebuildDrawing();
    QPointF positionAfter(int steps) const;
    QPointF toArea(const QPointF &widgetPos) const;
    // Repaints the part of the area a stroke from `a` to `b` of the given width may have touched.
    void updateStroke(const QPointF &a, const QPointF &b, int width);
    void paintContents(QPainter &p, const QRect &area) const;
    void resizeToContents();

    QImage m_picture;
    QImage m_drawing;
    QString m_note;
    QSize m_emptySize;
    int m_penWidth = 1;
    QColor m_penColor = Qt::black;
    QPointF m_position;

    // Steps below its index are in effect, the rest can be redone; clean when saved or loaded.
    QUndoStack *m_history = nullptr;
    StepCommand *m_openStroke = nullptr; // the stroke lines still join, on top of the history
};
