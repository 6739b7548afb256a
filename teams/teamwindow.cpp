/*
 * Builds a fixed-size window for one team with three parts: a header (flag, name, group, how far
 * it got, manager and portrait), squad and matches lists, and a text of its road through the
 * bracket. The constructor lays out every widget once. showTeam stores the team and calls refresh,
 * which redraws all four parts from the ResultsService and ScorersTracker. Both services' change
 * signals are wired to refresh, and refresh does nothing while no team is set. Clicking or
 * activating a match row opens that match's summary by the match number kept in the row.
 */
#include "teamwindow.h"

#include "data/content.h"
#include "data/paths.h"
#include "export/flags.h"
#include "tournament/scorerstracker.h"
#include "tournament/resultsservice.h"
#include "tournament/kickoff.h"
#include "tournament/teamstory.h"
#include "ui/formfont.h"
#include "ui/twips.h"
#include "ui/windowsetup.h"

#include <QScreen>
#include <QWindow>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

using namespace tournament;

namespace {

// Client area in twips; the constructor turns it into a fixed pixel size with twips::px.
constexpr int kClientWidth = 11520;
constexpr int kClientHeight = 8100;
// Custom item data role on column 0 of a match row, holding the match number: showMatches reads it
// to keep the current row across a refresh, and openMatch reads it instead of parsing the column
// text.
constexpr int kMatchRole = Qt::UserRole + 1;

// Labels start as plain text so team and manager names are never read as markup; the list titles
// switch to rich text afterwards to underline a letter.
QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Every column as wide as what it holds, but `stretched`, which takes the rest.
QTreeWidget *makeList(QWidget *parent, const char *name, const QRect &geometry, const QStringList &headers,
                      int stretched)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setFont(formfont::sansSerif(9));
    list->setHeaderLabels(headers);
    // Stretch-last is turned off so only the chosen column stretches; with no horizontal scroll
    // bar, that column takes whatever width the content-sized columns leave.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < headers.size(); ++c)
        list->header()->setSectionResizeMode(c, c == stretched ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    return list;
}

// A picture from Images scaled into a box at the screen's pixel ratio, its proportions kept.
QPixmap imagesPixmap(const QString &file, const QSize &box, qreal ratio)
{
    // A missing or unreadable file gives a null pixmap, which callers show as "(no flag)" or
    // report in the note line.
    const QImage image = QImageReader(paths::image(file)).read();
    if (image.isNull())
        return {};
    // The image is scaled to the box in device pixels and then tagged with the ratio, so a 100 x
    // 60 box at ratio 2 is filled from an image fitting 200 x 120, drawn at 100 x 60 logical size.
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(box * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Matches-list icon: the exported flag scaled to 80% of the list's line height in device pixels,
// e.g. a 16 px line at ratio 2 gives qRound(16 * 0.8 * 2) = 26 px, shown 13 px high; a null icon
// when there is no flag image.
QIcon flagIcon(const QString &team, const QWidget *list)
{
    const QImage flag = exporting::flagImage(team);
    if (flag.isNull())
        return {};
    const qreal ratio = list->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(
        flag.scaledToHeight(qRound(list->fontMetrics().height() * 0.8 * ratio), Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

// The result from the team's side, as it is read; as typed when it is not read.
QString resultFor(const MatchRow &row, bool isTeam)
{
    const std::optional<Score> score = readResult(row.result);
    if (!score)
        return row.result.trimmed();
    Score s = *score;
    // The score is read from row.team's side; when the shown team is the opponent, goals and
    // penalties are both swapped so the W/L letter and the score text are from the shown team's
    // side.
    if (!isTeam) {
        std::swap(s.team, s.opponent);
        std::swap(s.penaltiesTeam, s.penaltiesOpponent);
    }
    const Side winner = s.winner();
    // No winner gives D; the letter is put before the score's own text with a space.
    const QString outcome = winner == Side::None ? QStringLiteral("D") : winner == Side::Team ? QStringLiteral("W") : QStringLiteral("L");
    return QStringLiteral("%1 %2").arg(outcome, s.text());
}

} // namespace

TeamWindow::TeamWindow(tournament::ResultsService *results, ScorersTracker *scorers, QWidget *parent)
    : QWidget(parent)
    , m_results(results)
    , m_scorers(scorers)
{
    setObjectName(QStringLiteral("teamWindow"));
    setUpSecondaryWindow(this);
    setFixedSize(twips::px(kClientWidth), twips::px(kClientHeight));
    // setTabOrder below needs the widgets these three calls create.
    createHeader();
    createLists();
    createButtons();
    setTabOrder(m_squad, m_matches);
    setTabOrder(m_matches, m_squadButton);
    setTabOrder(m_squadButton, m_closeButton);
    // Any change to stored results or scorers redraws the whole window; before showTeam, refresh
    // ignores it.
    connect(m_results, &tournament::ResultsService::changed, this, &TeamWindow::refresh);
    connect(m_scorers, &ScorersTracker::scorersChanged, this, &TeamWindow::refresh);
}

void TeamWindow::createHeader()
{
    m_flag = makeLabel(this, "teamFlag", twips::rect(120, 120, 1200, 800), font());
    m_flag->setAlignment(Qt::AlignCenter);
    m_name = makeLabel(this, "teamName", twips::rect(1500, 60, 5200, 540), formfont::sansSerif(18, true));
    m_group = makeLabel(this, "teamGroup", twips::rect(1500, 600, 5200, 300), formfont::sansSerif(9.75));
    m_reached = makeLabel(this, "teamReached", twips::rect(1500, 900, 5200, 330), formfont::sansSerif(11, true));
    m_manager = makeLabel(this, "managerName", twips::rect(8160, 300, 1800, 900), formfont::sansSerif(9.75));
    m_manager->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_manager->setWordWrap(true);
    m_portrait = makeLabel(this, "managerPortrait", twips::rect(10080, 60, 1320, 1440), font());
    m_portrait->setAlignment(Qt::AlignCenter);
    m_note = makeLabel(this, "teamNote", twips::rect(120, 1260, 6600, 285), formfont::sansSerif());
    // WindowText is the role QLabel draws its text in, so this turns only the note line dark red.
    QPalette p = m_note->palette();
    p.setColor(QPalette::WindowText, QColor(160, 0, 0));
    m_note->setPalette(p);
}

void TeamWindow::createLists()
{
    auto *squadTitle = makeLabel(this, "squadTitle", twips::rect(120, 1560, 4560, 285), formfont::sansSerif(9, true));
    // The title is rich text only to underline one letter; setBuddy ties the title to the list it
    // names.
    squadTitle->setTextFormat(Qt::RichText);
    squadTitle->setText(QStringLiteral("S<u>q</u>uad"));
    // Column 1 (Name) takes the spare width; the other columns fit their content.
    m_squad = makeList(this, "squadList", twips::rect(120, 1860, 4560, 6120),
                       {QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Position"), QStringLiteral("Goals"),
                        QStringLiteral("Matches")},
                       1);
    squadTitle->setBuddy(m_squad);

    auto *matchesTitle = makeLabel(this, "matchesTitle", twips::rect(4920, 1560, 6480, 285), formfont::sansSerif(9, true));
    matchesTitle->setTextFormat(Qt::RichText);
    matchesTitle->setText(QStringLiteral("<u>M</u>atches (a click opens the Match Summary)"));
    // Column 3 (Opponent) takes the spare width, which also leaves room for the flag icon set in
    // showMatches.
    m_matches = makeList(this, "matchesList", twips::rect(4920, 1860, 6480, 2760),
                         {QStringLiteral("Match"), QStringLiteral("Date"), QStringLiteral("Your time"),
                          QStringLiteral("Opponent"), QStringLiteral("Result")},
                         3);
    matchesTitle->setBuddy(m_matches);
    // itemClicked covers the mouse; itemActivated covers the keyboard and the platform's
    // activation gesture. Both lead to openMatch.
    connect(m_matches, &QTreeWidget::itemClicked, this, &TeamWindow::openMatch);
    connect(m_matches, &QTreeWidget::itemActivated, this, &TeamWindow::openMatch);

    makeLabel(this, "roadTitle", twips::rect(4920, 4740, 6480, 285), formfont::sansSerif(9, true))
        ->setText(QStringLiteral("Road through the bracket"));
    m_road = makeLabel(this, "roadText", twips::rect(4920, 5040, 6480, 2340), formfont::sansSerif(9.75));
    m_road->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_road->setWordWrap(true);
    // The road text can be selected and can take focus, so it can be reached with Tab and copied.
    m_road->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_road->setFocusPolicy(Qt::StrongFocus);
}

void TeamWindow::createButtons()
{
    m_squadButton = new QPushButton(QStringLiteral("&Squad\u2026"), this);
    m_squadButton->setObjectName(QStringLiteral("squadButton"));
    m_squadButton->setGeometry(twips::rect(4920, 7605, 1800, 375));
    m_squadButton->setToolTip(QStringLiteral("The squad window, where the squad is edited"));
    // m_team is read when the button is clicked, not when the lambda is made, so the signal always
    // names the team shown at that moment.
    connect(m_squadButton, &QPushButton::clicked, this, [this] { emit squadRequested(m_team); });
    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setGeometry(twips::rect(9900, 7605, 1500, 375));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void TeamWindow::showTeam(const QString &team)
{
    // refresh returns early on an empty name, so showTeam with an empty team changes the title and
    // accessible names but leaves the previous team's contents on screen.
    m_team = team;
    setWindowTitle(team + QStringLiteral(" in Vantaro 2002"));
    m_squadButton->setAccessibleName(QStringLiteral("Squad of %1").arg(team));
    m_squad->setAccessibleName(QStringLiteral("Squad of %1, with goals and matches played").arg(team));
    m_matches->setAccessibleName(QStringLiteral("Matches of %1").arg(team));
    m_road->setAccessibleName(QStringLiteral("Road of %1 through the bracket").arg(team));
    refresh();
}

void TeamWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag and portrait are drawn for the screen the window is on, again when it moves.
    if (QWindow *window = windowHandle(); window && !std::exchange(m_followsScreen, true)) {
        connect(window, &QWindow::screenChanged, this, [this] {
            // Before any team is shown there is no header to redraw.
            if (!m_team.isEmpty())
                showHeader();
        });
    }
}

void TeamWindow::refresh()
{
    if (m_team.isEmpty())
        return;
    // The header and the road each call teamStory on the current standings, so both are computed
    // again on every refresh.
    showHeader();
    showSquad();
    showMatches();
    showRoad();
}

void TeamWindow::showHeader()
{
    // The pictures are scaled for the window's current ratio; showEvent calls this again after a
    // screen change.
    const qreal ratio = devicePixelRatioF();
    const QPixmap flag = imagesPixmap(content::flagFile(m_team), m_flag->size(), ratio);
    m_flag->setPixmap(flag);
    // Without a flag, the label shows text in its place.
    m_flag->setText(flag.isNull() ? QStringLiteral("(no flag)") : QString());
    m_flag->setAccessibleName(QStringLiteral("Flag of %1").arg(m_team));
    m_name->setText(m_team);

    const TeamStory story = teamStory(m_team, m_results->standings());
    // An empty group from teamStory leaves the line blank rather than showing "Group " alone.
    m_group->setText(story.group.isEmpty() ? QString() : QStringLiteral("Group %1").arg(story.group));
    m_reached->setText(story.reached);
    m_reached->setAccessibleName(QStringLiteral("How far %1 went: %2").arg(m_team, story.reached));

    const content::ManagerRow *manager = content::findManager(m_team);
    // A team without a manager row shows "Manager:" with an empty name, no portrait, and no
    // portrait note.
    const QString name = manager ? QString::fromUtf8(manager->manager) : QString();
    m_manager->setText(QStringLiteral("Manager:\n%1").arg(name));
    const QPixmap portrait = manager ? imagesPixmap(QString::fromLatin1(manager->portrait), m_portrait->size(), ratio) : QPixmap();
    m_portrait->setPixmap(portrait);
    m_portrait->setAccessibleName(QStringLiteral("Portrait of the manager of %1").arg(m_team));
    QStringList notes;
    // Read errors from both services and a portrait that failed to load are joined into one line
    // with spaces; the tooltip repeats the text for when the label cuts it off.
    if (!m_results->readError().isEmpty())
        notes << m_results->readError();
    if (!m_scorers->readError().isEmpty())
        notes << m_scorers->readError();
    if (portrait.isNull() && manager)
        notes << QStringLiteral("The portrait Images/%1 could not be shown.").arg(QString::fromLatin1(manager->portrait));
    m_note->setText(notes.join(u' '));
    m_note->setToolTip(m_note->text());
}

void TeamWindow::showSquad()
{
    // The list is cleared first, so a team with no squad entry ends with an empty list.
    m_squad->clear();
    const Squads &squads = m_scorers->squads();
    const Scorers &scorers = m_scorers->scorers();
    const auto squad = squads.constFind(m_team);
    if (squad == squads.cend())
        return;
    // Sorting works on a copy ordered by shirt number; the stored squad keeps its own order.
    QList<SquadPlayer> players = squad->players;
    std::sort(players.begin(), players.end(), [](const SquadPlayer &a, const SquadPlayer &b) { return a.shirt < b.shirt; });
    for (const SquadPlayer &p : std::as_const(players)) {
        const PlayerRecord r = scorers.player(m_team, p.shirt);
        auto *item = new QTreeWidgetItem({QString::number(p.shirt), p.name, p.position,
                                          r.goals ? QString::number(r.goals) : QString(), QString::number(r.matches)});
        QStringList tip;
        if (r.penalties)
            tip << QStringLiteral("%1 from the spot").arg(r.penalties);
        if (r.ownGoals)
            tip << (r.ownGoals == 1 ? QStringLiteral("1 own goal") : QStringLiteral("%1 own goals").arg(r.ownGoals));
        if (!tip.isEmpty()) {
            item->setToolTip(3, tip.join(QStringLiteral(", ")));
            if (r.ownGoals)
                item->setText(3, item->text(3) + QStringLiteral(" (%1 og)").arg(r.ownGoals));
        }
        for (int c : {0, 3, 4})
            item->setTextAlignment(c, Qt::AlignCenter);
        m_squad->addTopLevelItem(item);
    }
}

void TeamWindow::showMatches()
{
    // The current row's match number is read before clear(), and the row with the same number is
    // made current again below, so a refresh keeps the selection. It is 0 when no row is current.
    const int current = m_matches->currentItem() ? m_matches->currentItem()->data(0, kMatchRole).toInt() : 0;
    m_matches->clear();
    for (const MatchRow &row : m_results->matches()) {
        // A match involves the team either as row.team or as row.opponent; isTeam says which, and
        // picks both the opponent shown and the side the result is read from.
        const bool isTeam = row.team == m_team;
        if (!isTeam && row.opponent != m_team)
            continue;
        const QString opponent = isTeam ? row.opponent : row.team;
        const QDateTime utc = kickoffUtc(row.date, row.kickoff);
        // The C locale keeps the month abbreviation in English, whatever the system locale.
        const QDate day = QDate::fromString(row.date, Qt::ISODate);
        // The round name appears only in the tooltip: a group round is named by its letter, any
        // other round by roundTitle.
        const QString round = isGroup(row.round) ? QStringLiteral("Group %1").arg(row.round) : roundTitle(row.round);
        auto *item = new QTreeWidgetItem({QString::number(row.number), QLocale::c().toString(day, QStringLiteral("d MMM")),
                                          shortTimeText(yourTime(utc)), opponent, resultFor(row, isTeam)});
        item->setIcon(3, flagIcon(opponent, m_matches));
        item->setData(0, kMatchRole, row.number);
        item->setToolTip(0, QStringLiteral("%1, match %2: click to open its Match Summary").arg(round).arg(row.number));
        // Column 0's tooltip is copied to all five columns, so hovering anywhere on the row shows
        // it.
        for (int c = 0; c < 5; ++c)
            item->setToolTip(c, item->toolTip(0));
        item->setTextAlignment(0, Qt::AlignCenter);
        m_matches->addTopLevelItem(item);
        if (row.number == current)
            m_matches->setCurrentItem(item);
    }
}

void TeamWindow::showRoad()
{
    const TeamStory story = teamStory(m_team, m_results->standings());
    QStringList lines;
    for (const RoadStep &step : story.road)
        lines << step.text();
    // With no knockout steps, the line says the team is out only when reached starts with "Group
    // stage" and does not end with "so far". Any other text, including a group stage still "so
    // far", says it is not in the knockout rounds yet.
    if (lines.isEmpty())
        lines << (story.reached.startsWith(QStringLiteral("Group stage")) && !story.reached.endsWith(QStringLiteral("so far"))
                      ? QStringLiteral("Out in the group stage.")
                      : QStringLiteral("Not in the knockout rounds yet."));
    m_road->setText(lines.join(u'\n'));
}

void TeamWindow::openMatch(QTreeWidgetItem *item)
{
    // A null item is ignored; the number comes from kMatchRole, not from the column text.
    if (item)
        m_results->openMatchSummary(item->data(0, kMatchRole).toInt());
}
