#include "fonts.h"

#include "data/paths.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {

struct BundledFont {
    const char *family;
    const char *file;
};

// Faces that stand in for the designed ones, shipped in the program's fonts folder. All of them
// are outline faces: a bitmap face keeps its pixel size when the display scale grows.
constexpr BundledFont kBundled[] = {
    {"Liberation Sans", "LiberationSans-Regular.ttf"},
    {"Liberation Sans", "LiberationSans-Bold.ttf"},
    {"Liberation Serif", "LiberationSerif-Regular.ttf"},
    {"Liberation Serif", "LiberationSerif-Bold.ttf"},
    {"Liberation Mono", "LiberationMono-Regular.ttf"},
    {"Comic Neue", "ComicNeue-Regular.otf"},
    {"Comic Neue", "ComicNeue-Bold.otf"},
};

} // namespace

QStringList bundledFontFiles()
{
    QStringList files;
    for (const BundledFont &font : kBundled)
        files << QLatin1String(font.file);
    return files;
}

void installFonts()
{
    // Registering a font file costs start-up time: only add what the system does not have.
    const QStringList known = QFontDatabase::families();
    const QDir dir(paths::fontsFolder());
    for (const BundledFont &font : kBundled) {
        if (known.contains(QLatin1String(font.family)))
            continue;
        const QString file = dir.filePath(QLatin1String(font.file));
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
    // At 8.25 points Liberation Sans is within a few per cent of the widths, x-height and line
    // spacing the layouts were designed for (6.2 pixels a letter, lines 13 pixels apart), so they
    // hold, and it scales.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")});
    QFont::insertSubstitutions(QStringLiteral("Simplified Arabic"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Simplified Arabic Fixed"), {QStringLiteral("Liberation Mono")});
}
