/*
 * Shows the top scorers in one tree list and the own goals in a second, shorter list under a title
 * label; setScorers rebuilds both from a Scorers value. Each row keeps its team under kTeamRole in
 * the Team column, and activate reads it from either list to emit teamActivated. Scorer rows also
 * keep a player key in the Player column, so the current row survives a rebuild. layOut places the
 * three widgets by hand, so it runs after every rebuild and every resize.
 */
#include "scorersview.h"

#include "export/flags.h"
#include "tournament/scoresheet.h"
#include "ui/formfont.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>

using namespace tournament;

namespace {

// Item data role for the team (Team column) and the player key (Player column). Roles from
// UserRole up are left to the application by Qt.
constexpr int kTeamRole = Qt::UserRole + 1;
// Pixels at the top, between the scorers and the title, and at the bottom, which is why layOut
// takes away three of them; the title sits flush on the own-goals list.
constexpr int kMargin = 4;

// Column order of the scorers list. The own-goals list has its own order (Match, Player, Team,
// For, Minute), but Player and Team fall at the same indexes 1 and 2, so PlayerColumn and
// TeamColumn also serve its rows.
enum ScorerColumn { RankColumn, PlayerColumn, TeamColumn, GoalsColumn, PenaltiesColumn, MatchesColumn };

// Builds a flat, single-selection list with the given headers. Columns headed Player, Team or For
// stretch to share the width. Every other column is fixed at its heading's width plus three
// average characters. With the last section not stretched and no horizontal scroll bar, the
// numbers keep their size and the names absorb the rest.
QTreeWidget *makeList(QWidget *parent, const char *name, const QString &accessibleName, const QStringList &headers)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(accessibleName);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(headers);
    list->setFont(formfont::sansSerif(9));
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Numbers as wide as their heading; the names share what is left.
    const QFontMetrics metrics(list->header()->font());
    for (int c = 0; c < headers.size(); ++c) {
        const bool names = headers[c] == QLatin1String("Player") || headers[c] == QLatin1String("Team")
            || headers[c] == QLatin1String("For");
        list->header()->setSectionResizeMode(c, names ? QHeaderView::Stretch : QHeaderView::Fixed);
        if (!names)
            list->setColumnWidth(c, metrics.horizontalAdvance(headers[c]) + 3 * metrics.averageCharWidth());
    }
    return list;
}

// The flag at the list's pixel ratio, as high as a row's text.
QIcon flagIcon(const QString &team, const QWidget *list)
{
    // No flag image gives an empty icon, so the row shows only the name.
    const QImage flag = exporting::flagImage(team);
    if (flag.isNull())
        return {};
    // The image is scaled in device pixels to 80% of the line height, then marked with the ratio
    // so it is drawn at logical size. At ratio 2 and a 15-pixel line that is 24 device pixels,
    // shown 12 pixels high.
    const qreal ratio = list->devicePixelRatioF();
    const int height = list->fontMetrics().height();
    QPixmap pixmap = QPixmap::fromImage(
        flag.scaledToHeight(qRound(height * ratio * 0.8), Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

} // namespace

ScorersView::ScorersView(QWidget *parent)
    : QWidget(parent)
{
    // Auto-fill with a white Window colour paints the margins around the lists white.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    m_scorers = makeList(this, "scorersList", QStringLiteral("Top scorers"),
                         {QStringLiteral("Rank"), QStringLiteral("Player"), QStringLiteral("Team"),
                          QStringLiteral("Goals"), QStringLiteral("Pens"), QStringLiteral("Matches")});
    m_scorers->headerItem()->setToolTip(PenaltiesColumn, QStringLiteral("Of the goals, penalties"));
    m_scorers->headerItem()->setToolTip(MatchesColumn, QStringLiteral("Matches played, from the line-ups"));
    m_ownGoalsTitle = new QLabel(QStringLiteral("Own goals"), this);
    m_ownGoalsTitle->setObjectName(QStringLiteral("ownGoalsTitle"));
    m_ownGoalsTitle->setFont(formfont::sansSerif(9, true));
    m_ownGoals = makeList(this, "ownGoalsList", QStringLiteral("Own goals"),
                          {QStringLiteral("Match"), QStringLiteral("Player"), QStringLiteral("Team"),
                           QStringLiteral("For"), QStringLiteral("Minute")});
    m_ownGoalsTitle->setBuddy(m_ownGoals);
    // One slot serves both lists, since both keep the team under kTeamRole in the Team column.
    for (QTreeWidget *list : {m_scorers, m_ownGoals}) {
        list->setToolTip(QStringLiteral("Enter or a double click shows the team's page"));
        connect(list, &QTreeWidget::itemActivated, this, &ScorersView::activate);
    }
}

void ScorersView::setScorers(const Scorers &scorers)
{
    // The current row's player key is read before clear() deletes the items, so the same player
    // can be selected again afterwards.
    const QString selected = m_scorers->currentItem() ? m_scorers->currentItem()->data(PlayerColumn, kTeamRole).toString()
                                                       : QString();
    m_scorers->clear();
    QList<QTreeWidgetItem *> items;
    int previousRank = 0;
    for (const ScorerRow &r : scorers.rows) {
        // A shared rank is written once.
        const QString rank = r.rank == previousRank ? QString() : QString::number(r.rank);
        previousRank = r.rank;
        auto *item = new QTreeWidgetItem({rank, r.player.name, r.player.team, QString::number(r.player.goals),
                                          QString::number(r.player.penalties), QString::number(r.player.matches)});
        item->setIcon(TeamColumn, flagIcon(r.player.team, m_scorers));
        // The team backs activate; the player key, made from team and shirt number, backs keeping
        // the selection.
        item->setData(TeamColumn, kTeamRole, r.player.team);
        item->setData(PlayerColumn, kTeamRole, playerKey(r.player.team, r.player.shirt));
        item->setToolTip(PlayerColumn, QStringLiteral("Number %1 of %2").arg(r.player.shirt).arg(r.player.team));
        for (int c : {RankColumn, GoalsColumn, PenaltiesColumn, MatchesColumn})
            item->setTextAlignment(c, Qt::AlignCenter);
        QFont bold = item->font(GoalsColumn);
        bold.setBold(true);
        item->setFont(GoalsColumn, bold);
        items << item;
    }
    // All rows are added before the selection is restored, because setCurrentItem needs the item
    // to be in the list.
    m_scorers->addTopLevelItems(items);
    for (QTreeWidgetItem *item : std::as_const(items)) {
        if (item->data(PlayerColumn, kTeamRole).toString() == selected)
            m_scorers->setCurrentItem(item);
    }

    // Own goals are rebuilt without keeping a selection. Their Team column holds the scorer's
    // team, so activating one asks for that team, not the one the goal counted for.
    m_ownGoals->clear();
    for (const OwnGoal &g : scorers.ownGoals) {
        auto *item = new QTreeWidgetItem({QString::number(g.match), g.player, g.team, g.forTeam,
                                          minuteText(g.minute, g.stoppage)});
        item->setIcon(2, flagIcon(g.team, m_ownGoals));
        item->setIcon(3, flagIcon(g.forTeam, m_ownGoals));
        item->setData(TeamColumn, kTeamRole, g.team);
        item->setTextAlignment(0, Qt::AlignCenter);
        item->setTextAlignment(4, Qt::AlignCenter);
        m_ownGoals->addTopLevelItem(item);
    }
    m_ownGoalsTitle->setText(scorers.ownGoals.isEmpty() ? QStringLiteral("Own goals: none")
                                                        : QStringLiteral("Own goals (%1)").arg(scorers.ownGoals.size()));
    layOut();
}

// A null item or a row without a team emits nothing.
void ScorersView::activate(QTreeWidgetItem *item)
{
    const QString team = item ? item->data(TeamColumn, kTeamRole).toString() : QString();
    if (!team.isEmpty())
        emit teamActivated(team);
}

void ScorersView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void ScorersView::layOut()
{
    // The scorers take the room the own goals leave: a few rows of those, under them.
    const int rowHeight = m_ownGoals->fontMetrics().height() + 6;
    // Between one and four rows. No own goals still leaves room for one empty row; more than four
    // scroll inside the list.
    const int ownRows = qBound(1, int(m_ownGoals->topLevelItemCount()), 4);
    const int ownHeight = m_ownGoals->header()->sizeHint().height() + ownRows * rowHeight + 2 * m_ownGoals->frameWidth();
    const int titleHeight = m_ownGoalsTitle->sizeHint().height();
    const int width = this->width() - 2 * kMargin;
    // With a 24-pixel header, 20-pixel rows, three own goals, a 1-pixel frame, a 20-pixel title
    // and a 400-pixel widget: ownHeight is 86 and the scorers get 400 - 12 - 20 - 86 = 282. The
    // clamp at zero collapses the scorers list instead of giving it a negative height.
    const int scorersHeight = qMax(0, height() - 3 * kMargin - titleHeight - ownHeight);
    m_scorers->setGeometry(kMargin, kMargin, width, scorersHeight);
    m_ownGoalsTitle->setGeometry(kMargin, kMargin + scorersHeight + kMargin, width, titleHeight);
    m_ownGoals->setGeometry(kMargin, height() - kMargin - ownHeight, width, ownHeight);
}
