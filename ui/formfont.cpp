/*
 * Builds the QFont of a designed face from its family name, fractional point size and boldness.
 */
#include "formfont.h"

namespace formfont {

QFont face(const char *family, double points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace formfont
