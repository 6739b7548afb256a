// Export...: a save dialog (through Prompts) offering the formats, the file written through a
// temporary file, and a message naming the file when it cannot be written.
#pragma once

#include "export/exportfile.h"

#include <QList>

class QWidget;

namespace exporting {

struct ExportChoice {
    QString description; // "Group tables, CSV"
    Content content;
    Format format;
};

// Asks for the file and writes it. The extension chooses the format; a name without one takes
// the chosen filter's. True when a file was written, false when cancelled or failed (the user
// was told why).
bool exportThroughDialog(QWidget *parent, const QString &title, const QList<ExportChoice> &choices,
                         const ExportInput &input);

} // namespace exporting
