#include "managerspage.h"

#include "data/content.h"
#include "ui/imagespicture.h"
#include "ui/designscale.h"
#include "ui/listbox.h"
#include "ui/picturelabel.h"
#include "ui/picturebox.h"
#include "ui/sortedlist.h"
#include "ui/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace {

constexpr int kNoteWidth = 2775; // a note in the portrait's place is as wide as the frame above it

} // namespace

ManagersPage::ManagersPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    QWidget *area = context.pageArea;

    m_teamList = addToGroup(new ListBox(area));
    m_teamList->setObjectName(QStringLiteral("List3"));
    m_teamList->setGeometry(twips::rect(2280, 1920, 1935, 3180));
    for (const QString &team : content::teamList())
        sortedlist::addSorted(m_teamList, team);
    m_teamList->setAccessibleName(QStringLiteral("Team"));
    m_teamList->setAccessibleDescription(QStringLiteral("The manager of the team chosen is shown beside the list"));
    // A selection by mouse or keyboard runs the lookup; the list taking the focus does not.
    connect(m_teamList, &QListWidget::itemSelectionChanged, this, &ManagersPage::showManager);

    m_managerFrame = addToGroup(new QGroupBox(area));
    m_managerFrame->setObjectName(QStringLiteral("Frame10"));
    m_managerFrame->setGeometry(twips::rect(4680, 1800, 2775, 975));
    auto *heading = new QLabel(QStringLiteral("Manager:"), m_managerFrame);
    heading->setObjectName(QStringLiteral("Label50"));
    heading->setGeometry(twips::rect(120, 160, 2535, 255));
    m_managerName = new QLabel(m_managerFrame);
    m_managerName->setObjectName(QStringLiteral("Label51"));
    m_managerName->setTextFormat(Qt::PlainText);
    m_managerName->setGeometry(twips::rect(120, 520, 2535, 285));
    QFont nameFont = QApplication::font(m_managerName); // the designed font, whatever the window's scale
    nameFont.setBold(true);
    m_managerName->setFont(nameFont);

    // An image box: the portrait at its own size, never scaled.
    m_portrait = addToGroup(new PictureLabel(QString(), area));
    m_portrait->setObjectName(QStringLiteral("Image38"));
    m_portrait->move(twips::px(5200), twips::px(3200));
    m_portrait->resize(0, 0);
    m_portrait->setTextFormat(Qt::PlainText);
    m_portrait->setWordWrap(true);
}

void ManagersPage::afterShow()
{
    m_portrait->raise();
}

void ManagersPage::showManager()
{
    const QListWidgetItem *item = m_teamList->currentItem();
    if (!item || !item->isSelected())
        return;
    const content::ManagerRow *row = content::findManager(item->text());
    if (!row)
        return;
    m_managerName->setText(QString::fromLatin1(row->manager));
    // A missing or unreadable portrait: the name still shows, and the image box names the file.
    QString note;
    const Picture portrait = readImagesPicture(QString::fromLatin1(row->portrait), QStringLiteral("The portrait"), &note);
    if (portrait.isNull()) {
        m_portrait->clear();
        m_portrait->setText(note);
        // Measured in the designed font: the window scales the box with the rest.
        m_portrait->resize(twips::px(kNoteWidth), designscale::heightForWidth(m_portrait, twips::px(kNoteWidth)));
    } else {
        m_portrait->setPicture(portrait);
        m_portrait->resize(portrait.size());
    }
}
