#include "application.h"

#include "app/fonts.h"
#include "data/content.h"
#include "data/paths.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QStyleFactory>

namespace vantaro {

void setupBeforeApplication()
{
    // Nothing to set yet. OpenGL context sharing, which the news browser's engine needs, is not
    // asked for here: Qt would then make its shared context at start and map the GL driver (tens
    // of megabytes) in every run. The engine's loader makes that context the first time the
    // Latest News page is shown.
}

void setApplicationNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("vantaro2002"));
    QCoreApplication::setOrganizationName(QStringLiteral("vantaro2002"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTARO_VERSION));
}

void setupApplication(QApplication &app)
{
    setApplicationNames();
    app.setApplicationDisplayName(content::displayName());
    app.setDesktopFileName(QStringLiteral("org.example.vantaro2002"));
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows")))
        app.setStyle(style);
    installFonts();
    const QString error = paths::initialize();
    if (!error.isEmpty())
        Prompts::instance().message(nullptr, error, content::displayName(), Prompts::Icon::Warning);
}

} // namespace vantaro
