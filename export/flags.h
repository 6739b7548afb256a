// Team flags for pages and exports: Images/<team>.gif of the program folder.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

namespace exporting {

// The team's flag; null for a slot text ("Winner E") or a missing file. Read once per file.
QImage flagImage(const QString &team);
// The flag with the pixels a drawing of `target` on `p` needs: its twin with twice the pixels
// (Images/<team>@2x.gif) when the flag is drawn larger than its own size, on a screen of display
// scale 2 or in an enlarged window.
QImage flagImageFor(const QString &team, const QPainter &p, const QSizeF &target);
// The flag as a data: URL for a self-contained HTML page; empty when there is none.
QString flagDataUrl(const QString &team);

} // namespace exporting
