/*
 * Shows a modal print preview of an export document. The printer starts with the locale's page
 * size, and takes landscape when the document has no tables or has wide ones. Whenever the preview
 * needs its pages, the whole document is painted again through paintDocument.
 */
#include "printing.h"

#include "export/pagedpainter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace exporting {

void printWithPreview(QWidget *parent, const ExportDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    // The page as the document would choose it; the user may change it in the preview.
    printer.setPageSize(QPageSize(pageSizeFor(QLocale())));
    printer.setPageOrientation(document.tables.isEmpty() || document.wideTables ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Print %1").arg(document.title));
    // Capturing document by reference holds because exec() blocks until the preview closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter *target) { paintDocument(target, document, false); });
    preview.exec();
}

} // namespace exporting
