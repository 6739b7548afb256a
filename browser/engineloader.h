// Finds and loads the plugin that holds the web engine. It lies beside the program's shared
// libraries (the build folder, or lib/vantaro2002 when installed) or beside the executable.
#pragma once

#include <QString>
#include <QStringList>

class BrowserEngine;

namespace newsengine {

struct Loaded {
    BrowserEngine *engine = nullptr; // stays loaded until the program ends
    QString problem;                 // for the user when there is no engine: what is missing or broken
};

// Loads the plugin, or says why it cannot. Loading it again returns the same engine.
Loaded load();

QString pluginFileName();
// Where the plugin is looked for, first match wins.
QStringList pluginFolders();
// Tests look in folders of their own; an empty list restores the program's.
void setPluginFolders(const QStringList &folders);

} // namespace newsengine
