#include "engineloader.h"

#include "browserengine.h"
#include "data/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPluginLoader>

#if QT_CONFIG(opengl)
#include <QOpenGLContext>

// Qt GUI's global share context (the one Qt::AA_ShareOpenGLContexts makes at start); exported by
// Qt GUI, and what the web engine itself reads.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE
#endif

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

#if QT_CONFIG(opengl)
QOpenGLContext *g_sharedContext = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// Qt warns that the sharing attribute belongs before the application is made: that is only so
// that Qt makes the shared context itself, which is done here.
void withoutLateSharingWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("AA_ShareOpenGLContexts")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

void deleteSharedContext()
{
    if (qt_gl_global_share_context() == g_sharedContext)
        qt_gl_set_global_share_context(nullptr);
    delete g_sharedContext;
    g_sharedContext = nullptr;
}
#endif

// The engine draws through OpenGL contexts that share with one global context; without it the
// engine cannot make its own. Qt makes that context at start when asked to, which maps the GL
// driver in every run, so it is made here instead, just before the engine is loaded. This is
// what Qt does at start: a context of the default format, kept even when no GL is available (the
// engine then draws in software). A program that made one already keeps its own.
void shareGraphicsContexts()
{
#if QT_CONFIG(opengl)
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || qt_gl_global_share_context())
        return;
    g_sharedContext = new QOpenGLContext;
    g_sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    g_sharedContext->create();
    qt_gl_set_global_share_context(g_sharedContext);
    qAddPostRoutine(deleteSharedContext);
    // Widgets that draw with GL (the engine's view among them) keep their resources across window
    // changes when they know the contexts are shared.
    g_previousHandler = qInstallMessageHandler(withoutLateSharingWarning);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(g_previousHandler);
#endif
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
        shareGraphicsContexts();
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
