#include "engineloader.h"

#include "browserengine.h"
#include "data/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

QStringList g_folders;

const QString kTail = QStringLiteral("\n\nInstall the program again to read the news here. Every other page works as usual.");

QString missing(const QStringList &looked)
{
    return QStringLiteral("The news browser cannot start: the file that holds it, %1, is missing.\n\n"
                          "It was looked for in:\n%2")
               .arg(newsengine::pluginFileName(), looked.join(u'\n'))
        + kTail;
}

QString broken(const QString &file, const QString &why)
{
    return QStringLiteral("The news browser cannot start: the file that holds it, %1, could not be loaded.\n\n%2")
               .arg(QDir::toNativeSeparators(file), why)
        + kTail;
}

} // namespace

namespace newsengine {

QString pluginFileName()
{
    return QStringLiteral(VANTARO_NEWS_ENGINE_FILE);
}

QStringList pluginFolders()
{
    if (!g_folders.isEmpty())
        return g_folders;
    QStringList folders{paths::libraryFolder()};
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (QFileInfo(exeDir) != QFileInfo(folders.first()))
        folders << exeDir;
    return folders;
}

void setPluginFolders(const QStringList &folders)
{
    g_folders = folders;
}

Loaded load()
{
    QStringList looked;
    for (const QString &folder : pluginFolders()) {
        const QString file = QDir(folder).filePath(pluginFileName());
        if (!QFileInfo(file).isFile()) {
            looked << QDir::toNativeSeparators(folder);
            continue;
        }
        // The loader may go: a plugin stays loaded until the program ends.
        QPluginLoader loader(file);
        QObject *root = loader.instance();
        if (!root)
            return {nullptr, broken(file, loader.errorString())};
        if (auto *engine = qobject_cast<BrowserEngine *>(root))
            return {engine, {}};
        return {nullptr, broken(file, QStringLiteral("It is not the news browser of this version of the program."))};
    }
    return {nullptr, missing(looked)};
}

} // namespace newsengine
