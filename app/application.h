#pragma once

class QApplication;

namespace vantaro {
// Before the application object is made: the news browser's engine, loaded later from its plugin,
// shares the application's OpenGL contexts. Needs no part of the engine.
void setupBeforeApplication();
// The program's name, organisation and version: the window and the command line find the same
// data folders through them.
void setApplicationNames();
// Application-wide set-up before the main window is created: names, style, fonts, data folders.
void setupApplication(QApplication &app);
} // namespace vantaro
