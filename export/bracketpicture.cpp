/*
 * Lays a knockout bracket out in fixed picture units and paints it through a transform that fits
 * any target rectangle. The constructor walks back from the final through the "Winner N" slot
 * texts to get columns of match numbers and finds the third-place match by its "Loser " slot.
 * layOut then turns both into rectangles in m_boxes. Painting and the hit tests (matchAt, teamAt)
 * read only those boxes and the copied bracket, so they agree on where each match is.
 */
#include "bracketpicture.h"

#include "documenttable.h"
#include "flags.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace exporting {

using namespace tournament;

namespace {

// All sizes are in the 720 by 430 units of size(); transformFor scales them to the target. A box
// is two rows of kRowHeight.
constexpr double kHeadingHeight = 20;
constexpr double kBoxWidth = 152;
constexpr double kRowHeight = 15;
constexpr double kBoxHeight = 2 * kRowHeight;
constexpr double kNoteHeight = 11;
constexpr double kNumberWidth = 18;
constexpr double kGoalsWidth = 16;
constexpr double kFlagHeight = 9.5;

const QColor kBorder(120, 120, 120);
const QColor kNumberBackground(225, 230, 240);
const QColor kSlotText(120, 120, 120);
const QColor kNoteColour(90, 90, 90);
const QColor kOpenColour(170, 40, 40);

QFont pixelFont(double pixels, bool bold = false, bool italic = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    f.setPixelSize(qRound(pixels));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Returns the match numbers named by the slots, first slot first: "Winner 57" and "Winner 58" give
// [57, 58]. A slot such as "Loser 61" or a team name adds nothing, so a first-round match has no
// feeders.
QList<int> feeders(const KnockoutMatch &m)
{
    static const QRegularExpression winnerOf(QStringLiteral("^Winner (\\d+)$"));
    QList<int> numbers;
    for (const Slot *slot : {&m.first, &m.second}) {
        const QRegularExpressionMatch found = winnerOf.match(slot->text);
        if (found.hasMatch())
            numbers << found.captured(1).toInt();
    }
    return numbers;
}

} // namespace

// Works back from the final one round at a time and prepends each round, so the final ends last.
// Final fed by 61 and 62, fed in turn by 57-58 and 59-60, gives [[57,58,59,60],[61,62],[final]].
// The feeders of index i sit at 2i and 2i+1, which layOut and paintConnectors rely on. The limit
// of 8 columns ends the walk even if slot texts lead back into each other. With no final, the
// result is empty.
QList<QList<int>> bracketColumns(const Bracket &bracket)
{
    QList<QList<int>> columns;
    if (!bracket.match(kFinalMatch))
        return columns;
    QList<int> round{kFinalMatch};
    while (!round.isEmpty() && columns.size() < 8) {
        columns.prepend(round);
        QList<int> earlier;
        for (int n : std::as_const(round)) {
            if (const KnockoutMatch *m = bracket.match(n))
                earlier << feeders(*m);
        }
        round = earlier;
    }
    return columns;
}

QString decidedNote(const KnockoutMatch &m)
{
    // A match without a read score gets nothing when the result is blank; otherwise the note
    // quotes the text that could not be read.
    if (!m.score)
        return isBlankResult(m.result) ? QString() : QStringLiteral("\"%1\" is not read").arg(m.result.trimmed());
    if (m.score->winner() == Side::None)
        return QStringLiteral("no winner: add the penalty score");
    switch (m.score->decided) {
    case Decided::Normal:
        return {};
    case Decided::ExtraTime:
        return QStringLiteral("aet");
    case Decided::GoldenGoal:
        return QStringLiteral("golden goal");
    case Decided::Penalties:
        // For example "4-3 pens", with the team's count first and the opponent's second.
        return QStringLiteral("%1-%2 pens").arg(m.score->penaltiesTeam).arg(m.score->penaltiesOpponent);
    }
    return {};
}

BracketPicture::BracketPicture(const Bracket &bracket)
    : m_bracket(bracket)
    , m_columns(bracketColumns(bracket))
{
    // When several matches have a loser in the first slot, the last one in the list is taken.
    for (const KnockoutMatch &m : m_bracket.matches) {
        if (m.first.text.startsWith(QLatin1String("Loser ")))
            m_thirdPlace = m.number;
    }
    // This runs once: m_boxes is filled here and never cleared.
    layOut();
}

void BracketPicture::layOut()
{
    const int columns = int(m_columns.size());
    if (columns == 0)
        return;
    // The columns spread over the full width: with 4 columns the gap is (720 − 608) / 3 ≈ 37.3. A
    // single column gets no gap.
    const double gap = columns > 1 ? (size().width() - columns * kBoxWidth) / (columns - 1) : 0;
    // The first column sets the vertical slot: 8 matches share 430 − 20 = 410 units, 51.25 each.
    const double slot = (size().height() - kHeadingHeight) / m_columns.first().size();
    for (int c = 0; c < columns; ++c) {
        // The slot doubles with each later column, so a box sits midway between its two feeders.
        // Column 1, index 0 centres at 20 + 0.5·102.5 = 71.25, halfway between 45.625 and 96.875.
        const double span = slot * (1 << c);
        for (int i = 0; i < m_columns[c].size(); ++i) {
            const double centre = kHeadingHeight + (i + 0.5) * span;
            m_boxes.insert(m_columns[c][i], QRectF(c * (kBoxWidth + gap), centre - kBoxHeight / 2, kBoxWidth, kBoxHeight));
        }
    }
    if (m_thirdPlace) {
        // Under the final, in the last column, clear of the semi-final that ends level with it.
        const double centre = kHeadingHeight + (size().height() - kHeadingHeight) * 0.83;
        m_boxes.insert(m_thirdPlace, QRectF((columns - 1) * (kBoxWidth + gap), centre - kBoxHeight / 2, kBoxWidth,
                                            kBoxHeight));
    }
}

QTransform BracketPicture::transformFor(const QRectF &target)
{
    // One scale serves both axes, the smaller fit, and the spare room is split evenly. A 1440 ×
    // 1000 target gives scale 2, a 1440 × 860 picture, and 70 units above and below.
    const double scale = qMin(target.width() / size().width(), target.height() / size().height());
    QTransform t;
    t.translate(target.left() + (target.width() - size().width() * scale) / 2,
                target.top() + (target.height() - size().height() * scale) / 2);
    t.scale(scale, scale);
    return t;
}

int BracketPicture::matchAt(const QPointF &point) const
{
    // Each hit area reaches kNoteHeight below the box to take in its note. The first box in hash
    // order that holds the point wins.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        if (it.value().adjusted(0, 0, 0, kNoteHeight).contains(point))
            return it.key();
    }
    return 0;
}

QString BracketPicture::teamAt(const QPointF &point) const
{
    const int number = matchAt(point);
    const KnockoutMatch *m = m_bracket.match(number);
    if (!m)
        return {};
    const QRectF box = m_boxes.value(number);
    // The names strip leaves out the number column on the left and the goals column on the right.
    const QRectF names(box.left() + kNumberWidth, box.top(), box.width() - kNumberWidth - kGoalsWidth, kBoxHeight);
    if (!names.contains(point))
        return {};
    // Above the box's middle line is the first side; below it is the second.
    return point.y() < box.top() + kRowHeight ? m->first.team : m->second.team;
}

void BracketPicture::paint(QPainter &p, const QRectF &target) const
{
    // save and restore give the caller its painter state back. The transform is combined with the
    // one already set, so an outer offset still applies.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(transformFor(target), true);
    paintHeadings(p);
    paintConnectors(p);
    // Boxes are drawn after the connectors so they cover the connector ends; matches without a
    // laid-out box are skipped.
    for (const KnockoutMatch &m : m_bracket.matches) {
        if (m_boxes.contains(m.number))
            paintBox(p, m);
    }
    p.restore();
}

void BracketPicture::paintHeadings(QPainter &p) const
{
    p.setPen(Qt::black);
    p.setFont(pixelFont(10.5, true));
    // Each column is headed by the round of its first match, in the 16 units above the boxes.
    for (const QList<int> &column : m_columns) {
        const KnockoutMatch *m = m_bracket.match(column.first());
        const QRectF box = m_boxes.value(column.first());
        if (m)
            p.drawText(QRectF(box.left(), 0, kBoxWidth, kHeadingHeight - 4), Qt::AlignCenter, roundName(m->round));
    }
    const KnockoutMatch *final = m_bracket.match(kFinalMatch);
    const KnockoutMatch *third = m_bracket.match(m_thirdPlace);
    if (third) {
        const QRectF box = m_boxes.value(m_thirdPlace);
        p.drawText(QRectF(box.left(), box.top() - 17, kBoxWidth, 15), Qt::AlignCenter, roundName(third->round));
    }
    if (final && !final->winner.isEmpty()) {
        // The champions above the final.
        const QRectF box = m_boxes.value(kFinalMatch);
        // The banner reaches 10 units past each side of the final's box, from 64 to 24 units above
        // it. Its upper half holds "Champions" and its lower half the winner.
        const QRectF banner(box.left() - 10, box.top() - 64, kBoxWidth + 20, 40);
        p.setPen(QPen(QColor(180, 140, 20), 1.5));
        p.setBrush(QColor(255, 244, 200));
        p.drawRoundedRect(banner, 5, 5);
        p.setPen(Qt::black);
        p.setFont(pixelFont(10));
        p.drawText(banner.adjusted(0, 3, 0, -banner.height() / 2), Qt::AlignCenter, QStringLiteral("Champions"));
        p.setFont(pixelFont(14, true));
        p.drawText(banner.adjusted(0, banner.height() / 2 - 4, 0, -2), Qt::AlignCenter, final->winner);
    }
}

void BracketPicture::paintConnectors(QPainter &p) const
{
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::NoBrush);
    for (int c = 0; c + 1 < m_columns.size(); ++c) {
        for (int i = 0; i < m_columns[c].size(); ++i) {
            const QRectF from = m_boxes.value(m_columns[c][i]);
            const QRectF to = m_boxes.value(m_columns[c + 1].value(i / 2));
            // A missing match gets a null rectangle from m_boxes.value, and that line is skipped.
            if (from.isNull() || to.isNull())
                continue;
            const double midX = (from.right() + to.left()) / 2;
            // The line is an elbow: out from the feeder's middle, across to halfway, up or down to
            // the target's middle, then in to the target.
            const QPointF points[] = {{from.right(), from.center().y()}, {midX, from.center().y()},
                                      {midX, to.center().y()}, {to.left(), to.center().y()}};
            p.drawPolyline(points, 4);
        }
    }
}

void BracketPicture::paintBox(QPainter &p, const KnockoutMatch &m) const
{
    const QRectF box = m_boxes.value(m.number);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    const QRectF number(box.left(), box.top(), kNumberWidth, kBoxHeight);
    // The shading is inset by half a unit so it leaves the border drawn before it showing.
    p.fillRect(number.adjusted(0.5, 0.5, 0, -0.5), kNumberBackground);
    p.drawLine(QLineF(number.topRight(), number.bottomRight()));
    p.drawLine(QLineF(box.left() + kNumberWidth, box.center().y(), box.right(), box.center().y()));
    p.setPen(Qt::black);
    p.setFont(pixelFont(8.5));
    p.drawText(number, Qt::AlignCenter, QString::number(m.number));

    // A side's goals show only when a score was read; the winning side's name is bold.
    const Side winner = m.winningSide();
    const bool hasScore = m.score.has_value();
    const QRectF rows(number.right(), box.top(), box.width() - kNumberWidth, kRowHeight);
    paintSide(p, rows, m.first, hasScore ? m.score->team : 0, winner == Side::Team, hasScore);
    paintSide(p, rows.translated(0, kRowHeight), m.second, hasScore ? m.score->opponent : 0,
              winner == Side::Opponent, hasScore);

    if (!m.mark.isEmpty())
        paintMark(p, box);

    const QString note = decidedNote(m);
    if (!note.isEmpty()) {
        // The note is red while the match lacks a score or a winner, and grey when it only tells
        // how the match was decided.
        const bool open = !hasScore || winner == Side::None;
        p.setPen(open ? kOpenColour : kNoteColour);
        p.setFont(pixelFont(8.5, false, true));
        p.drawText(QRectF(box.left(), box.bottom() + 1, box.width(), kNoteHeight), Qt::AlignRight | Qt::AlignVCenter,
                   note);
    }
}

// What was typed for the match needs a look (its teams changed since): a red frame and a "!".
void BracketPicture::paintMark(QPainter &p, const QRectF &box) const
{
    p.setPen(QPen(kOpenColour, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    // The badge is a circle of radius 6 centred on the box's top-right corner.
    const double r = 6;
    const QRectF badge(box.right() - r, box.top() - r, 2 * r, 2 * r);
    p.setPen(Qt::NoPen);
    p.setBrush(kOpenColour);
    p.drawEllipse(badge);
    p.setPen(Qt::white);
    p.setFont(pixelFont(9.5, true));
    p.drawText(badge, Qt::AlignCenter, QStringLiteral("!"));
}

void BracketPicture::paintSide(QPainter &p, const QRectF &row, const Slot &slot, int goals, bool won,
                               bool hasScore) const
{
    double x = row.left() + 3;
    const QImage flag = slot.isKnown() ? flagImageFor(slot.team, p, QSizeF(kFlagHeight, kFlagHeight)) : QImage();
    if (!flag.isNull()) {
        // The flag keeps its proportions at the fixed height: a 3:2 image is 14.25 units wide.
        const double w = kFlagHeight * flag.width() / flag.height();
        const QRectF flagRect(x, row.center().y() - kFlagHeight / 2, w, kFlagHeight);
        p.drawImage(flagRect, flag);
        p.setPen(QPen(kBorder, 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(flagRect);
        x = flagRect.right() + 3;
    }
    const QFont font = pixelFont(10.5, won, !slot.isKnown());
    p.setFont(font);
    p.setPen(slot.isKnown() ? Qt::black : kSlotText);
    // The name fills the room between the flag and the goals column and is cut with an ellipsis
    // when it is longer.
    const QRectF nameRect(x, row.top(), row.right() - kGoalsWidth - x, row.height());
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font, p.device()).elidedText(slot.shown(), Qt::ElideRight, nameRect.width()));
    if (hasScore) {
        p.setPen(Qt::black);
        p.drawText(QRectF(row.right() - kGoalsWidth, row.top(), kGoalsWidth - 3, row.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(goals));
    }
}

} // namespace exporting
