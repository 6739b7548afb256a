// The boundary between the Latest News page and the plugin that holds the web engine: the plugin's
// root object implements this interface, and the page asks it for one view.
#pragma once

#include <QtPlugin>

class QWidget;
class WebView;

class BrowserEngine {
public:
    virtual ~BrowserEngine() = default;
    // The news browser's view; the engine starts with it, the program's own address scheme
    // (data/ownpages.h) registered first.
    virtual WebView *createView(QWidget *parent) = 0;
};

// The version ends the name: a plugin left from another build of the program is refused.
#define VANTARO_BROWSER_ENGINE_IID "org.example.vantaro2002.BrowserEngine/2"
Q_DECLARE_INTERFACE(BrowserEngine, VANTARO_BROWSER_ENGINE_IID)
