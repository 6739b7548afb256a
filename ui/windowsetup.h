// What every window of the program shares: the program icon, and for the secondary windows
// their lifetime and the keys that close them.
#pragma once

#include <QIcon>

class QWidget;

// The icon with its 16, 32 and 48 pixel images.
QIcon programIcon();

// A secondary window: destroyed when closed, the program icon, the 8-point form font, and
// Escape or Ctrl+W closing it as its close box does.
void setUpSecondaryWindow(QWidget *window);
