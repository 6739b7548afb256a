#include "fonts.h"

#include "paths.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

void installFonts()
{
    const QDir dir(paths::fontsFolder());
    for (const QString &file : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(file));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")});
    QFont::insertSubstitutions(QStringLiteral("Simplified Arabic"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Simplified Arabic Fixed"), {QStringLiteral("Liberation Mono")});
}
