// Whether the browser engine may start here: it aborts the program when started as root with
// its sandbox on, so that is checked before it is created.
#pragma once

#include <QByteArray>
#include <QString>

struct EngineEnvironment {
    bool root = false;
    bool sandboxDisabledVariable = false; // QTWEBENGINE_DISABLE_SANDBOX is set
    QByteArray chromiumFlags;             // QTWEBENGINE_CHROMIUM_FLAGS and the program's arguments

    static EngineEnvironment current();
};

// Why the engine must not be started here (shown in the browser's place), or empty.
QString engineRefusal(const EngineEnvironment &environment);
