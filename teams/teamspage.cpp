#include "teamspage.h"

#include "data/content.h"
#include "ui/clickablelabel.h"
#include "ui/cursors.h"
#include "ui/formfont.h"
#include "ui/picturebox.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Frame layout in page-area twips: two rows of four equal frames, centred in the page area.
constexpr int kFrameWidth = 2400;
constexpr int kFrameHeight = 2055;
constexpr int kFrameLeft[4] = {195, 2835, 5475, 8115};
constexpr int kRowTop[2] = {1200, 3735};
// Team labels inside a frame.
constexpr int kLabelLeft = 180;
constexpr int kLabelTop = 480;
constexpr int kLabelPitch = 360;
constexpr int kLabelWidth = 2100;
constexpr int kLabelHeight = 285;

} // namespace

TeamsPage::TeamsPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    const QFont captionFont = formfont::sansSerif(9.75, true);
    const QFont teamFont = formfont::sansSerif(9.75);

    const auto &groups = content::groupFrames();
    int labelNumber = 16; // the team labels are numbered on from 16, four a frame
    for (int i = 0; i < 8; ++i) {
        const int row = i / 4;
        int left = kFrameLeft[i % 4];
        int top = kRowTop[row];
        // Groups A to C lie in the page area; D to H sit on the window over it.
        QWidget *parentWidget = context.pageArea;
        if (i >= 3) {
            parentWidget = context.window;
            left += pagearea::left;
            top += pagearea::top;
        }
        auto *frame = addToGroup(new QGroupBox(QString::fromLatin1(groups[i].caption), parentWidget));
        frame->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
        frame->setFont(captionFont);
        frame->setGeometry(twips::rect(left, top, kFrameWidth, kFrameHeight));
        for (int t = 0; t < 4; ++t) {
            const QString team = QString::fromLatin1(groups[i].teams[t]);
            auto *label = new ClickableLabel(team, frame);
            label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
            label->setFont(teamFont);
            label->setGeometry(twips::rect(kLabelLeft, kLabelTop + t * kLabelPitch, kLabelWidth, kLabelHeight));
            label->setCursor(handCursor());
            label->setToolTip(QStringLiteral("Show the team's page"));
            label->setAccessibleName(team);
            label->setAccessibleDescription(QStringLiteral("Shows the team's page"));
            connect(label, &ClickableLabel::activated, this, [this, team] { emit teamRequested(team); });
        }
    }
}
