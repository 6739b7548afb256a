/*
 * Builds the History page and fills it on demand. The constructor places a year list filled from
 * content::historyYears and seven rows of caption and value labels on the page area. Choosing a
 * year looks it up in content::history and copies that row's seven fields into the value labels,
 * in the same order as the captions.
 */
#include "historypage.h"

#include "data/content.h"
#include "ui/cursors.h"
#include "ui/formfont.h"
#include "ui/listbox.h"
#include "ui/picturebox.h"
#include "ui/twips.h"

#include <QLabel>
#include <QListWidget>

namespace {

// Rows start at 1440 and are evenly spaced 360 apart; a caption and its value share each row's
// top.
constexpr int kRowTop[7] = {1440, 1800, 2160, 2520, 2880, 3240, 3600};
constexpr int kRowHeight = 255;
constexpr int kCaptionLeft = 3360;
constexpr int kCaptionWidth = 1935;
constexpr int kValueLeft = 5400;
constexpr int kValueWidth = 4215;

const char *const kCaptions[7] = {"Place:",       "Winner:",       "Runner Up:",     "Result of the Final:",
                                  "Third Place:", "Fourth Place:", "Top Goalscorer:"};

} // namespace

HistoryPage::HistoryPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    QWidget *area = context.pageArea;
    m_yearList = addToGroup(new ListBox(area));
    m_yearList->setObjectName(QStringLiteral("List1"));
    m_yearList->setGeometry(twips::rect(1560, 1320, 855, 3375));
    m_yearList->setCursor(handCursor());
    m_yearList->addItems(content::historyYears());
    m_yearList->setAccessibleName(QStringLiteral("Year"));
    m_yearList->setAccessibleDescription(QStringLiteral("The tournament of the year chosen is shown beside the list"));
    // A selection by mouse or keyboard fills the labels; the list taking the focus does not.
    connect(m_yearList, &QListWidget::itemSelectionChanged, this, &HistoryPage::showChosenYear);

    const QFont captionFont = formfont::sansSerif(9.75);
    // Index i ties together kCaptions, kRowTop, the object names and m_values.
    for (int i = 0; i < 7; ++i) {
        auto *caption = addToGroup(new QLabel(QString::fromLatin1(kCaptions[i]), area));
        // Captions are named Label2 to Label8 and values Label9 to Label15; i = 0 gives Label2 and
        // Label9.
        caption->setObjectName(QStringLiteral("Label%1").arg(2 + i));
        caption->setFont(captionFont);
        caption->setGeometry(twips::rect(kCaptionLeft, kRowTop[i], kCaptionWidth, kRowHeight));

        auto *value = addToGroup(new QLabel(area));
        value->setObjectName(QStringLiteral("Label%1").arg(9 + i));
        // Plain text, so a value from the history table is never read as rich text.
        value->setTextFormat(Qt::PlainText);
        value->setGeometry(twips::rect(kValueLeft, kRowTop[i], kValueWidth, kRowHeight));
        m_values[i] = value;
    }
}

void HistoryPage::showChosenYear()
{
    const QListWidgetItem *item = m_yearList->currentItem();
    // Nothing happens when no item is current or the current item is not selected; the previous
    // year's values stay.
    if (!item || !item->isSelected())
        return;
    const QString year = item->text();
    for (const content::HistoryRow &row : content::history()) {
        // The year is matched as text against the list item; the first matching row is shown and
        // the search stops.
        if (year != QLatin1StringView(row.year))
            continue;
        const char *const values[7] = {row.place, row.winner, row.runnerUp, row.finalResult,
                                       row.third, row.fourth, row.topScorer};
        // A year with no matching row leaves the labels as they were.
        for (int i = 0; i < 7; ++i)
            m_values[i]->setText(QString::fromLatin1(values[i]));
        return;
    }
}
