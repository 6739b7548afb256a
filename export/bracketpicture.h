// The knockout bracket drawn as a bracket: round of 16 -> quarter-finals -> semi-finals -> final,
// with the third-place match under the final. One layout in its own units, scaled to whatever it
// is drawn on: the Standings page, a PDF page, a printed page.
#pragma once

#include "tournament/bracket.h"

#include <QHash>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QTransform>

namespace exporting {

// The knockout matches in bracket order: the first column the round of 16, top to bottom as
// they feed the later rounds, the last the final. Read from the slot texts ("Winner 57").
QList<QList<int>> bracketColumns(const tournament::Bracket &bracket);

class BracketPicture {
public:
    explicit BracketPicture(const tournament::Bracket &bracket);

    static QSizeF size() { return {720, 430}; }
    // Maps the picture's units onto target, keeping its proportions, centred.
    static QTransform transformFor(const QRectF &target);

    // The box of a match, in the picture's units; null when the match is not drawn.
    QRectF boxOf(int match) const { return m_boxes.value(match); }
    // The match whose box (or the note under it) holds the point; 0 when none.
    int matchAt(const QPointF &point) const;
    // The known team whose name holds the point (not its match number or goals); empty when none.
    QString teamAt(const QPointF &point) const;

    void paint(QPainter &p, const QRectF &target) const;

private:
    void layOut();
    void paintBox(QPainter &p, const tournament::KnockoutMatch &m) const;
    void paintMark(QPainter &p, const QRectF &box) const;
    void paintSide(QPainter &p, const QRectF &row, const tournament::Slot &slot, int goals, bool won,
                   bool hasScore) const;
    void paintConnectors(QPainter &p) const;
    void paintHeadings(QPainter &p) const;

    tournament::Bracket m_bracket;
    QList<QList<int>> m_columns;
    int m_thirdPlace = 0;
    QHash<int, QRectF> m_boxes;
};

// The note under a match's box: how it was decided ("aet", "golden goal", "3-2 pens"), or why
// it has no winner; empty for a plain result or a match not played.
QString decidedNote(const tournament::KnockoutMatch &m);

} // namespace exporting
