/*
 * Builds the Standings page on the page area: three checkable view buttons switching a stack of
 * group tables, bracket and scorers, three action buttons, and a notes line under the stack, all
 * placed in twips. ResultsService's changed signal redraws the tables, the bracket and the notes.
 * ScorersTracker's scorersChanged redraws the scorers only while they are the shown view. Each
 * action asks or collects input through Prompts, stores edits pending in the grid, then asks
 * ResultsService to change or read the results, telling the user any error it returns. The notes
 * line lists, from the same standings and scorers, what the views do not count or cannot decide.
 */
#include "standingspage.h"

#include "bracketview.h"
#include "data/content.h"
#include "export/document.h"
#include "print/exportdialog.h"
#include "print/printing.h"
#include "grouptablesview.h"
#include "tournament/scorerstracker.h"
#include "scorersview.h"
#include "tournament/resultsservice.h"
#include "ui/formfont.h"
#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>

using namespace tournament;

namespace {

// Titles shared by the fill button and its messages, by the lot prompts, and by the prompts about
// marked knockout matches.
const QString kFillTitle = QStringLiteral("Fill in the 2002 results");
const QString kLotTitle = QStringLiteral("Drawing of lots");
const QString kMarkTitle = QStringLiteral("Teams changed");
// With more notes than this, the last shown line becomes a count of the rest, and the full list
// moves to the tooltip.
constexpr int kNotesShown = 2; // lines under the views; the rest in the tooltip

// "Denmark, France and Senegal"
QString namesOf(const QStringList &teams)
{
    // No names give an empty string, one gives that name, and two give "A and B".
    if (teams.size() < 2)
        return teams.join(QString());
    return teams.mid(0, teams.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + teams.last();
}

// Buttons are placed absolutely; the geometry arrives already converted from twips.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFont(formfont::sansSerif());
    return b;
}

} // namespace

StandingsPage::StandingsPage(const PageContext &context, ResultsService *results, ScorersTracker *scorers,
                             QObject *parent)
    : Page(context, parent)
    , m_results(results)
    , m_scorers(scorers)
{
    // The views are made after the buttons, and the signals are connected last. So showStandings
    // and showScorersData never run before the views exist.
    createViewButtons();
    createActionButtons();
    createViews();
    connect(m_results, &ResultsService::changed, this, &StandingsPage::showStandings);
    connect(m_scorers, &ScorersTracker::scorersChanged, this, &StandingsPage::showScorersData);
}

void StandingsPage::createViewButtons()
{
    QWidget *area = context().pageArea;
    // The three view buttons sit edge to edge, each 1500 twips wide, starting at 100, 1600 and
    // 3100.
    m_groupTablesButton = addToGroup(makeButton(area, "groupTablesButton", QStringLiteral("Group tables"),
                                                twips::rect(100, 75, 1500, 375)));
    m_bracketButton = addToGroup(makeButton(area, "bracketButton", QStringLiteral("Bracket"),
                                            twips::rect(1600, 75, 1500, 375)));
    m_scorersButton = addToGroup(makeButton(area, "scorersButton", QStringLiteral("Scorers"),
                                            twips::rect(3100, 75, 1500, 375)));
    m_scorersButton->setToolTip(QStringLiteral("The top scorers, from the score sheets of the Match Summaries"));
    // A QButtonGroup is exclusive by default, so checking one view button unchecks the other two.
    m_viewButtons = new QButtonGroup(this);
    for (QPushButton *b : {m_groupTablesButton, m_bracketButton, m_scorersButton}) {
        b->setCheckable(true);
        m_viewButtons->addButton(b);
    }
    // Group tables start checked because they are the first widget added to the stack, and so the
    // one shown first.
    m_groupTablesButton->setChecked(true);
    connect(m_groupTablesButton, &QPushButton::clicked, this, &StandingsPage::showGroupTables);
    connect(m_bracketButton, &QPushButton::clicked, this, &StandingsPage::showBracket);
    connect(m_scorersButton, &QPushButton::clicked, this, &StandingsPage::showScorers);
}

void StandingsPage::createActionButtons()
{
    QWidget *area = context().pageArea;
    // The action buttons start at 5475, leaving a gap after the view buttons; the wider fill
    // button holds its longer title.
    m_fillButton = addToGroup(makeButton(area, "fillResultsButton", kFillTitle, twips::rect(5475, 75, 2400, 375)));
    m_fillButton->setToolTip(QStringLiteral("Writes the real 2002 score into every match without a result, and the "
                                            "line-ups and score sheets into the empty boxes of the Match Summaries; "
                                            "results you typed are kept."));
    m_printButton = addToGroup(makeButton(area, "printButton", QStringLiteral("Print\u2026"),
                                          twips::rect(7995, 75, 1245, 375)));
    m_printButton->setToolTip(QStringLiteral("Prints the group tables and the bracket, or the scorers when they are shown (Ctrl+P)"));
    m_exportButton = addToGroup(makeButton(area, "exportButton", QStringLiteral("Export\u2026"),
                                           twips::rect(9345, 75, 1245, 375)));
    m_exportButton->setToolTip(QStringLiteral("Saves the group tables, the bracket or the scorers as CSV, HTML or PDF (Ctrl+E)"));
    connect(m_fillButton, &QPushButton::clicked, this, &StandingsPage::fillIn2002Results);
    connect(m_printButton, &QPushButton::clicked, this, &StandingsPage::print);
    connect(m_exportButton, &QPushButton::clicked, this, &StandingsPage::exportStandings);
    // The keys work while the page is shown: a shortcut of a hidden button does nothing.
    connect(new QShortcut(QKeySequence::Print, m_printButton), &QShortcut::activated, this, &StandingsPage::print);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), m_exportButton), &QShortcut::activated, this,
            &StandingsPage::exportStandings);
}

void StandingsPage::createViews()
{
    QWidget *area = context().pageArea;
    // The stack spans the page under the buttons. Its three widgets are added in the order the
    // view buttons run.
    m_views = addToGroup(new QStackedWidget(area));
    m_views->setObjectName(QStringLiteral("standingsViews"));
    m_views->setGeometry(twips::rect(100, 540, 10490, 5940));
    m_groupTables = new GroupTablesView(m_views);
    m_groupTables->setObjectName(QStringLiteral("groupTablesView"));
    // GroupTablesView never draws its text smaller than this font; when the tables do not fit, it
    // scrolls instead.
    m_groupTables->setFont(formfont::face("Liberation Sans", 8.25));
    m_bracket = new BracketView(m_views);
    m_bracket->setObjectName(QStringLiteral("bracketView"));
    m_scorersView = new ScorersView(m_views);
    m_scorersView->setObjectName(QStringLiteral("scorersView"));
    m_views->addWidget(m_groupTables);
    m_views->addWidget(m_bracket);
    m_views->addWidget(m_scorersView);
    // A click on a bracket match goes straight to ResultsService and a right click to the page's
    // menu. Team clicks from all three views leave through teamRequested.
    connect(m_bracket, &BracketView::matchClicked, m_results, &ResultsService::openMatchSummary);
    connect(m_bracket, &BracketView::matchMenuRequested, this, &StandingsPage::showMatchMenu);
    connect(m_bracket, &BracketView::teamClicked, this, &StandingsPage::teamRequested);
    connect(m_groupTables, &GroupTablesView::drawLotRequested, this, &StandingsPage::drawLot);
    connect(m_groupTables, &GroupTablesView::undoLotRequested, this, &StandingsPage::undoLot);
    connect(m_groupTables, &GroupTablesView::teamClicked, this, &StandingsPage::teamRequested);
    connect(m_scorersView, &ScorersView::teamActivated, this, &StandingsPage::teamRequested);

    // Word-wrapped and top-aligned under the stack in dark red, so a long note takes a further
    // line instead of being cut at the side.
    m_notes = addToGroup(new QLabel(area));
    m_notes->setObjectName(QStringLiteral("standingsNotes"));
    m_notes->setGeometry(twips::rect(100, 6540, 10490, 480));
    m_notes->setFont(formfont::sansSerif());
    m_notes->setWordWrap(true);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = m_notes->palette();
    p.setColor(QPalette::WindowText, QColor(160, 0, 0));
    m_notes->setPalette(p);
}

void StandingsPage::beforeShow()
{
    // The page shows what is stored: a result still held by the grid is stored first.
    m_results->storeEdits();
    // A read failure is not reported here: showNotes puts the read error under the views.
    m_results->ensureRead();
    showStandings();
    // Scorers are read only if they are the shown view, as showScorersData checks.
    showScorersData();
}

void StandingsPage::showGroupTables()
{
    // Checking the button here keeps it in step when the view is switched by a call and not by a
    // click.
    m_groupTablesButton->setChecked(true);
    m_views->setCurrentWidget(m_groupTables);
    showNotes();
}

void StandingsPage::showBracket()
{
    m_bracketButton->setChecked(true);
    m_views->setCurrentWidget(m_bracket);
    showNotes();
}

void StandingsPage::showScorers()
{
    m_scorersButton->setChecked(true);
    m_views->setCurrentWidget(m_scorersView);
    // The stack is switched first, so scorersShown is true and the scorers are read now. The notes
    // follow, gaining or losing the scorer lines.
    showScorersData();
    showNotes();
}

bool StandingsPage::scorersShown() const
{
    return m_views->currentWidget() == m_scorersView;
}

void StandingsPage::showScorersData()
{
    // Read only while they are the view chosen: the files are read again when it is chosen next.
    if (!scorersShown())
        return;
    m_scorersView->setScorers(m_scorers->scorers());
    showNotes();
}

void StandingsPage::showStandings()
{
    // Both views are redrawn from one Standings value, then the notes, which read the same value.
    const Standings &s = m_results->standings();
    m_groupTables->setGroups(s.groups);
    m_bracket->setBracket(s.bracket);
    showNotes();
}

void StandingsPage::showNotes()
{
    // Why something counts nowhere or a slot stays open: the file not read (yet), what was typed
    // for other teams, results not read, knockout draws.
    const Standings &s = m_results->standings();
    QStringList notes;
    // Scorer notes only while the scorers are shown; every other note always.
    if (scorersShown()) {
        // What the scorers leave out: score-sheet entries not read, files not read.
        if (!m_scorers->readError().isEmpty())
            notes << m_scorers->readError();
        notes << m_scorers->scorers().unread;
    }
    if (!m_results->readError().isEmpty())
        notes << m_results->readError();
    // Each marked knockout match adds its mark and how to deal with it.
    for (const int match : s.marked)
        notes << s.bracket.match(match)->mark + QStringLiteral(" (right-click it in the bracket to keep or clear it)");
    for (const UnreadResult &u : s.unread)
        notes << u.message();
    // A knockout match with a score but no winner adds the reason it has none.
    for (const KnockoutMatch &m : s.bracket.matches) {
        if (m.score && m.winner.isEmpty())
            notes << m.reason;
    }
    // The last line says how many more there are, on a line of its own so that it is not cut off.
    QStringList shown = notes.mid(0, notes.size() > kNotesShown ? kNotesShown - 1 : kNotesShown);
    // With five notes, one is shown and the count line reads "And 4 more". With exactly two, both
    // are shown and the tooltip stays empty.
    if (notes.size() > kNotesShown)
        shown << QStringLiteral("And %1 more: point here to see them.").arg(notes.size() - shown.size());
    m_notes->setText(shown.join(u'\n'));
    m_notes->setToolTip(notes.size() > kNotesShown ? notes.join(u'\n') : QString());
}

void StandingsPage::fillIn2002Results()
{
    Prompts &prompts = Prompts::instance();
    // Any answer but Yes leaves everything as it was.
    const auto answer = prompts.message(
        context().window,
        QStringLiteral("Write the real 2002 score into every match that has no result yet, and the line-ups, "
                       "score sheets, referee and attendance into the empty boxes of the Match Summaries?\r"
                       "Results and boxes you typed are kept as they are."),
        kFillTitle, Prompts::Icon::Question, Prompts::Buttons::YesNo);
    if (answer != Prompts::Answer::Yes)
        return;
    if (!m_results->storeEdits())
        return; // the grid has said why its edit could not be stored; it keeps the edit
    // An open Match Summary's boxes are stored first, so what is typed there counts as typed.
    if (!m_results->storeSummaryEdits())
        return; // the window has said why; it keeps the edits
    FillReport report;
    QString error;
    if (!m_results->fill2002Results(&report, &error)) {
        // The error says what was stored before it failed.
        prompts.message(context().window,
                        report.resultsStored ? error : QStringLiteral("The 2002 results were not filled in.\r%1").arg(error),
                        kFillTitle, Prompts::Icon::Warning);
        return;
    }
    // Singular and plural are worded apart: 1 gives "1 result you typed was kept", 3 gives "3
    // results you typed were kept".
    const QString kept = report.kept == 1 ? QStringLiteral("1 result you typed was kept")
                                          : QStringLiteral("%1 results you typed were kept").arg(report.kept);
    const QString boxesKept = report.boxesKept == 1 ? QStringLiteral("1 box you typed was kept")
                                                    : QStringLiteral("%1 boxes you typed were kept").arg(report.boxesKept);
    QStringList lines{QStringLiteral("Filled in %1 results of 2002; %2.").arg(report.filled).arg(kept),
                      QStringLiteral("Filled %1 boxes of the Match Summaries; %2.")
                          .arg(report.boxesFilled)
                          .arg(boxesKept)};
    // Whatever was skipped follows the two count lines, one note per line.
    lines << report.skipped;
    prompts.message(context().window, lines.join(u'\r'), kFillTitle, Prompts::Icon::Information);
}

bool StandingsPage::readResults(const QString &action)
{
    // Whatever storeEdits returns, only ensureRead decides the answer. The action word fills the
    // message, as in "nothing was printed".
    m_results->storeEdits();
    if (m_results->ensureRead())
        return true;
    tell(QStringLiteral("The results could not be read, so nothing was %1.\r%2").arg(action, m_results->readError()),
         content::displayName());
    return false;
}

void StandingsPage::tell(const QString &text, const QString &title)
{
    // Every failure on this page is shown as a warning over the page's window.
    Prompts::instance().message(context().window, text, title, Prompts::Icon::Warning);
}

void StandingsPage::print()
{
    // Results are read first for either document. The scorers are printed only while shown;
    // otherwise one document holds the group tables and the bracket.
    if (!readResults(QStringLiteral("printed")))
        return;
    if (scorersShown()) {
        exporting::printWithPreview(context().window, exporting::scorersDocument(m_scorers->scorers()));
        return;
    }
    exporting::printWithPreview(context().window, exporting::standingsAndBracketDocument(m_results->standings()));
}

void StandingsPage::exportStandings()
{
    using exporting::Content;
    using exporting::Format;
    if (!readResults(QStringLiteral("exported")))
        return;
    exporting::ExportInput input;
    // The input carries both the standings and the scorers, so any choice in the dialog can be
    // saved whichever view is shown.
    input.standings = m_results->standings();
    input.scorers = m_scorers->scorers();
    const QList<exporting::ExportChoice> scorers{
        {QStringLiteral("Top scorers, CSV"), Content::Scorers, Format::Csv},
        {QStringLiteral("Top scorers, HTML"), Content::Scorers, Format::Html},
        {QStringLiteral("Top scorers, PDF"), Content::Scorers, Format::Pdf}};
    const QList<exporting::ExportChoice> tables{
        {QStringLiteral("Group tables, CSV"), Content::Standings, Format::Csv},
        {QStringLiteral("Bracket, CSV"), Content::Bracket, Format::Csv},
        {QStringLiteral("Group tables and bracket, HTML"), Content::StandingsAndBracket, Format::Html},
        {QStringLiteral("Group tables and bracket, PDF"), Content::StandingsAndBracket, Format::Pdf}};
    // What is shown comes first.
    if (scorersShown())
        exporting::exportThroughDialog(context().window, QStringLiteral("Export the top scorers"), scorers + tables, input);
    else
        exporting::exportThroughDialog(context().window, QStringLiteral("Export the group tables and the bracket"),
                                       tables + scorers, input);
}

void StandingsPage::drawLot(const QString &group, const QStringList &teams)
{
    // The results must be readable before the user is asked for an order.
    if (!readResults(QStringLiteral("drawn")))
        return;
    // The prompt shows the level teams as passed and returns the order the user sets.
    const QStringList order = Prompts::instance().chooseOrder(
        context().window,
        QStringLiteral("%1 are level on everything in Group %2.\rPut them in the order the lot gives, first at the "
                       "top.")
            .arg(namesOf(teams), group),
        kLotTitle, teams);
    // An empty order means the prompt was cancelled, and nothing is stored.
    if (order.isEmpty())
        return;
    QString error;
    if (!m_results->drawLot(group, order, &error))
        tell(QStringLiteral("The lot was not stored.\r%1").arg(error), kLotTitle);
}

void StandingsPage::undoLot(const QString &group, const QStringList &teams)
{
    // Unlike drawLot, the results are not read first: the question is asked straight away, and
    // ResultsService alone reports a failure.
    const auto answer = Prompts::instance().message(
        context().window,
        QStringLiteral("Forget the order drawn by lot for %1 in Group %2?\rThey are then to be drawn by lot again.")
            .arg(namesOf(teams), group),
        kLotTitle, Prompts::Icon::Question, Prompts::Buttons::YesNo);
    if (answer != Prompts::Answer::Yes)
        return;
    QString error;
    if (!m_results->undoLot(group, teams, &error))
        tell(QStringLiteral("The lot was not undone.\r%1").arg(error), kLotTitle);
}

void StandingsPage::showMatchMenu(int match, const QPoint &globalPos)
{
    const KnockoutMatch *m = m_results->standings().bracket.match(match);
    // A number not in the bracket opens no menu.
    if (!m)
        return;
    // Parented to the bracket and deleted when closed, so each right click builds a fresh menu and
    // none are left behind.
    auto *menu = new QMenu(m_bracket);
    menu->setObjectName(QStringLiteral("matchMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The actions capture the match number, not m, and keepTyped and clearTyped look the match up
    // again. So they act on the standings as they are when chosen.
    menu->addAction(QStringLiteral("Open its Match Summary"), this, [this, match] { m_results->openMatchSummary(match); });
    // Keep and clear appear only for a marked match.
    if (!m->mark.isEmpty()) {
        menu->addSeparator();
        QAction *keep = menu->addAction(m->teamsKnown() ? QStringLiteral("Keep what was typed, for %1 v %2")
                                                              .arg(m->first.team, m->second.team)
                                                        : QStringLiteral("Keep what was typed (once the teams are known)"),
                                        this, [this, match] { keepTyped(match); });
        keep->setObjectName(QStringLiteral("keepTyped"));
        // Keep stays disabled until both teams are known, since it keeps what was typed for those
        // teams.
        keep->setEnabled(m->teamsKnown());
        // With no result typed, clearing only resets the team names of its Match Summary, and the
        // label says so.
        QAction *clear = menu->addAction(isBlankResult(m->result)
                                             ? QStringLiteral("Clear the team names of its Match Summary\u2026")
                                             : QStringLiteral("Clear the result\u2026"),
                                         this, [this, match] { clearTyped(match); });
        clear->setObjectName(QStringLiteral("clearTyped"));
    }
    menu->popup(globalPos);
}

void StandingsPage::keepTyped(int match)
{
    QString error;
    if (!m_results->keepTyped(match, &error))
        tell(error, kMarkTitle);
}

void StandingsPage::clearTyped(int match)
{
    // Looked up again when the action runs; a match no longer in the bracket does nothing.
    const KnockoutMatch *m = m_results->standings().bracket.match(match);
    if (!m)
        return;
    const QString now = m->teamsKnown() ? QStringLiteral("%1 and %2").arg(m->first.team, m->second.team)
                                        : QStringLiteral("the teams once they are known");
    // A blank result still asks, naming only the team names to reset. A typed result is quoted
    // trimmed, as in "Clear the result "2-1" of match 50?".
    const QString result = isBlankResult(m->result) ? QStringLiteral("Match %1 has no result to clear.").arg(match)
                                                    : QStringLiteral("Clear the result \"%1\" of match %2?")
                                                          .arg(m->result.trimmed())
                                                          .arg(match);
    const auto answer = Prompts::instance().message(
        context().window,
        QStringLiteral("%1\rIts Match Summary takes the team names of %2; its line-ups and score sheet are kept.")
            .arg(result, now),
        kMarkTitle, Prompts::Icon::Question, Prompts::Buttons::YesNo);
    if (answer != Prompts::Answer::Yes)
        return;
    QString error;
    // The error from ResultsService is shown as it is, under the title for changed teams.
    if (!m_results->clearTyped(match, &error))
        tell(error, kMarkTitle);
}
