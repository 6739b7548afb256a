// The plugin's root object: the program loads this library the first time the Latest News page is
// shown, so that no start of the program pays for the web engine.
#pragma once

#include "browserengine.h"

#include <QObject>

class NewsEngine : public QObject, public BrowserEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VANTARO_BROWSER_ENGINE_IID)
    Q_INTERFACES(BrowserEngine)
public:
    WebView *createView(QWidget *parent) override;
};
