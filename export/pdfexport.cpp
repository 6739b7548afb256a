/*
 * Renders an ExportDocument into an in-memory PDF: a writer at 300 dpi over a buffer, given the
 * title and creator, paints its pages through paintDocument with page sizes chosen, and the
 * buffer's bytes are returned.
 */
#include "pdfexport.h"

#include "data/content.h"
#include "pagedpainter.h"

#include <QBuffer>
#include <QPdfWriter>

namespace exporting {

QByteArray pdfDocument(const ExportDocument &document, QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(document.title);
        writer.setCreator(content::displayName());
        if (!paintDocument(&writer, document, true)) {
            *error = QStringLiteral("The PDF could not be drawn.");
            return {};
        }
    } // the writer finishes the file when it goes
    return buffer.data();
}

} // namespace exporting
