/*
 * Builds Home's welcome label on the shared page area and keeps its text colour in step with the
 * background photo. The constructor shows the start-up text in white; showWelcome swaps the text,
 * and readBackground loads the photo and turns the text dark when the photo is missing.
 */
#include "homepage.h"

#include "data/content.h"
#include "ui/imagespicture.h"
#include "ui/formfont.h"
#include "ui/picturebox.h"
#include "ui/twips.h"

#include <QLabel>

HomePage::HomePage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    m_welcome = addToGroup(new QLabel(context.pageArea));
    m_welcome->setObjectName(QStringLiteral("Label1"));
    // The designed place in twips, converted to pixels.
    m_welcome->setGeometry(twips::rect(120, 120, 10455, 1935));
    m_welcome->setWordWrap(true);
    m_welcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_welcome->setTextFormat(Qt::PlainText);
    m_welcome->setAttribute(Qt::WA_TranslucentBackground);
    m_welcome->setFont(formfont::sansSerif(9.75));
    // White from the start: the built-in photo lies under the text until readBackground runs.
    setTextOverPhoto(true); // the built-in photo is under it at start-up

    showWelcome(true);
    m_welcome->setVisible(true);
}

void HomePage::showWelcome(bool startup)
{
    // The stored text separates its lines with CR LF; a label breaks on the LF.
    QString text = content::welcomeText(startup);
    // Without this step each line would keep a stray CR before its break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_welcome->setText(text);
}

void HomePage::setTextOverPhoto(bool overPhoto)
{
    QPalette pal = m_welcome->palette();
    // Taken from the parent's palette, because the label's own palette may already be set to
    // white.
    const QColor plain = m_welcome->parentWidget()->palette().color(QPalette::WindowText);
    pal.setColor(QPalette::WindowText, overPhoto ? QColor(Qt::white) : plain);
    m_welcome->setPalette(pal);
}

Picture HomePage::readBackground()
{
    const Picture picture = readImagesPicture(QString::fromLatin1(content::homeBackgroundFile),
                                             QStringLiteral("The Home picture"), &m_backgroundNote);
    setTextOverPhoto(!picture.isNull());
    return picture;
}
