// One self-contained HTML file (styles and flags inside it) that reads well on screen and prints
// well.
#pragma once

#include "document.h"

#include <QByteArray>

namespace exporting {

QByteArray htmlDocument(const ExportDocument &document);

} // namespace exporting
