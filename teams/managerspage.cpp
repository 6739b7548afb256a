#include "managerspage.h"

#include "data/paths.h"
#include "ui/picturebox.h"
#include "ui/twips.h"
#include "data/content.h"
#include "ui/listbox.h"
#include "ui/sortedlist.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>

ManagersPage::ManagersPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    QWidget *area = context.pageArea;

    m_list3 = addToGroup(new ListBox(area));
    m_list3->setObjectName(QStringLiteral("List3"));
    m_list3->setGeometry(twips::rect(2280, 1920, 1935, 3180));
    // A selection by mouse or keyboard runs the lookup; the list taking the focus does not.
    connect(m_list3, &QListWidget::itemSelectionChanged, this, &ManagersPage::List3_Click);

    m_frame10 = addToGroup(new QGroupBox(area));
    m_frame10->setObjectName(QStringLiteral("Frame10"));
    m_frame10->setGeometry(twips::rect(4680, 1800, 2775, 975));
    m_label50 = new QLabel(QStringLiteral("Manager:"), m_frame10);
    m_label50->setObjectName(QStringLiteral("Label50"));
    m_label50->setGeometry(twips::rect(120, 160, 2535, 255));
    m_label51 = new QLabel(m_frame10);
    m_label51->setObjectName(QStringLiteral("Label51"));
    m_label51->setTextFormat(Qt::PlainText);
    m_label51->setGeometry(twips::rect(120, 520, 2535, 285));
    QFont nameFont = m_label51->font();
    nameFont.setBold(true);
    m_label51->setFont(nameFont);

    // An image box: the portrait at its own size, never scaled.
    m_image38 = addToGroup(new QLabel(area));
    m_image38->setObjectName(QStringLiteral("Image38"));
    m_image38->move(twips::px(5200), twips::px(3200));
    m_image38->resize(0, 0);
}

void ManagersPage::fillTeamList()
{
    for (const QString &team : content::teamList())
        sortedlist::addSorted(m_list3, team);
}

void ManagersPage::afterShow()
{
    m_image38->raise();
}

void ManagersPage::List3_Click()
{
    const QListWidgetItem *item = m_list3->currentItem();
    if (!item || !item->isSelected())
        return;
    const content::ManagerRow *row = content::findManager(item->text());
    if (!row)
        return;
    m_label51->setText(QString::fromLatin1(row->manager));
    // A missing or unreadable portrait leaves the image box empty; the name still shows.
    const QImage portrait = QImageReader(paths::image(QString::fromLatin1(row->portrait))).read();
    if (portrait.isNull()) {
        m_image38->clear();
        m_image38->resize(0, 0);
    } else {
        m_image38->setPixmap(QPixmap::fromImage(portrait));
        m_image38->resize(portrait.size());
    }
}
