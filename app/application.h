#pragma once

class QApplication;

namespace vantaro {
// What must be set before the application object is made.
void setupBeforeApplication();
// The program's name, organisation and version: the window and the command line find the same
// data folders through them.
void setApplicationNames();
// Application-wide set-up before the main window is created: names, style, fonts, data folders.
void setupApplication(QApplication &app);
} // namespace vantaro
