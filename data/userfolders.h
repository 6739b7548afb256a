// Where file dialogs start: the folder last used for that kind of file, kept between runs, or
// the user's own folder for it. Never the program's folder.
#pragma once

#include <QString>

namespace userfolders {

enum class Kind {
    Pictures,  // the picture window's Open and Save As: Pictures
    Downloads, // the browser's downloads, saved pages and Open: Downloads
    Exports,   // Export... of the Fixtures and Standings pages: Documents
};

// The folder last used for `kind` while it still exists and may be saved in; else the user's
// Pictures, Downloads or Documents folder; else the home folder.
QString startFolder(Kind kind);
// Remembers the folder of `file`, a file just chosen, for the next dialog of `kind`.
void remember(Kind kind, const QString &file);

} // namespace userfolders
