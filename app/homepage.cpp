#include "homepage.h"

#include "data/content.h"
#include "ui/picturebox.h"
#include "ui/twips.h"
#include "ui/formfont.h"

#include <QLabel>

HomePage::HomePage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    m_label1 = addToGroup(new QLabel(context.pageArea));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twips::rect(120, 120, 10455, 1935));
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label1->setTextFormat(Qt::PlainText);
    m_label1->setAttribute(Qt::WA_TranslucentBackground);
    m_label1->setFont(formfont::sansSerif(9.75));
    QPalette pal = m_label1->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_label1->setPalette(pal);
}

void HomePage::showWelcome(bool startup)
{
    // The stored text separates its lines with CR LF; a label breaks on the LF.
    QString text = content::welcomeText(startup);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_label1->setText(text);
}
