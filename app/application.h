#pragma once

class QApplication;

namespace vantaro {
// Application-wide set-up before the main window is created: names, style, fonts, data folders.
void setupApplication(QApplication &app);
} // namespace vantaro
