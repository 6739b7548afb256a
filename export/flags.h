// Team flags for pages and exports: Images/<team>.gif of the program folder.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace exporting {

// The team's flag; null for a slot text ("Winner E") or a missing file. Read once per file.
QImage flagImage(const QString &team);
// The flag as a data: URL for a self-contained HTML page; empty when there is none.
QString flagDataUrl(const QString &team);

} // namespace exporting
