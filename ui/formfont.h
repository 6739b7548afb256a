// The faces the windows were designed in, by name and point size; one place for all of them.
// The names resolve to bundled or system stand-ins (see app/fonts.cpp).
#pragma once

#include <QFont>

namespace formfont {

// A designed face by its family name.
QFont face(const char *family, double points, bool bold = false);

// "MS Sans Serif": labels, lists, boxes and buttons. 8.25 points is the designed dialog font.
inline QFont sansSerif(double points = 8.25, bool bold = false) { return face("MS Sans Serif", points, bold); }
// "MS Serif": the tab strip.
inline QFont serif(double points, bool bold = false) { return face("MS Serif", points, bold); }
// "Comic Sans MS": the Match Summary's headings and team names.
inline QFont comic(double points) { return face("Comic Sans MS", points); }

} // namespace formfont
