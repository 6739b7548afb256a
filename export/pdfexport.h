// PDF through Qt's PDF writer: pages sized for the user's locale, tables split cleanly between
// rows, the bracket as a picture on a page of its own.
#pragma once

#include "document.h"

#include <QByteArray>

namespace exporting {

// The PDF file's bytes; empty, with a message, when it could not be drawn.
QByteArray pdfDocument(const ExportDocument &document, QString *error);

} // namespace exporting
