// Print...: a print preview of a document, with the print dialog behind its Print button.
#pragma once

#include "export/document.h"

class QWidget;

namespace exporting {

// Opens the preview (modal) and prints from it if the user asks to.
void printWithPreview(QWidget *parent, const ExportDocument &document);

} // namespace exporting
