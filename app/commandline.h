// The program's command line: exports and "Fill in the 2002 results" without a window or a
// display. main() asks isCommandLineRun() first and, when it says yes, creates a core
// application (a GUI one on the offscreen platform when a PDF is drawn: it needs fonts, never a
// screen) and hands over to runCommandLine().
#pragma once

#include <QStringList>

namespace vantaro {

enum ExitCode { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// Do the arguments ask for command-line work? Any argument that begins with "--" (all of ours
// do, and a mistyped one must get its usage message rather than a window), or -h, -? or -v.
// Qt's own window options (-platform, -style, ...) take one dash and still open the window.
bool isCommandLineRun(int argc, char *argv[]);
// Does the command-line work draw (a PDF export)?
bool commandLineDraws(int argc, char *argv[]);

// Runs it: arguments as QCoreApplication::arguments() gives them, the program's name first.
// Output on stdout, messages on stderr; returns the exit code.
int runCommandLine(const QStringList &arguments);

} // namespace vantaro
