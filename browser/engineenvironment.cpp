/*
 * Decides whether the news browser may start: current() records the process's user ids, the
 * sandbox variable and all Chromium flags, and engineRefusal() turns that record into a message
 * for the user, empty when the engine may run.
 */
#include "engineenvironment.h"

#include <QCoreApplication>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

EngineEnvironment EngineEnvironment::current()
{
    EngineEnvironment env;
#ifdef Q_OS_UNIX
    env.root = ::geteuid() == 0 || ::getuid() == 0;
#endif
    env.sandboxDisabledVariable = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    env.chromiumFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Arguments, the program name included, follow the environment's flags after a space each, so
    // one search covers both.
    for (const QString &arg : QCoreApplication::arguments())
        env.chromiumFlags += ' ' + arg.toLocal8Bit();
    return env;
}

QString engineRefusal(const EngineEnvironment &environment)
{
    if (!environment.root || environment.sandboxDisabledVariable)
        return {};
    // Only whole words match: "--no-sandbox=1" does not count.
    if (environment.chromiumFlags.simplified().split(' ').contains("--no-sandbox"))
        return {};
    return QStringLiteral(
        "The news browser cannot start: this program is running as the administrator (root), "
        "and the browser engine refuses to run as root with its security sandbox switched on.\n\n"
        "To read the news, start the program again as a normal user.\n\n"
        "If you accept the risk of browsing without the sandbox, you can instead start it with "
        "the environment variable QTWEBENGINE_DISABLE_SANDBOX=1 set, for example:\n"
        "QTWEBENGINE_DISABLE_SANDBOX=1 ./vantaro2002");
}
