#include "application.h"

#include "app/fonts.h"
#include "data/paths.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QStyleFactory>

namespace vantaro {

void setupApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("vantaro2002"));
    app.setApplicationDisplayName(QStringLiteral("Vantaro 2002"));
    app.setOrganizationName(QStringLiteral("vantaro2002"));
    app.setDesktopFileName(QStringLiteral("org.example.vantaro2002"));
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows")))
        app.setStyle(style);
    installFonts();
    const QString error = paths::initialize();
    if (!error.isEmpty())
        Prompts::instance().message(nullptr, error, QStringLiteral("Vantaro 2002"), Prompts::Icon::Warning);
}

} // namespace vantaro
