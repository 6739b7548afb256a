// Lays an ExportDocument out on pages: a header line, the tables (split between rows, the header
// row repeated, a small table never split), then the bracket as a picture on a page of its own.
// The PDF writer and printing both use it.
#pragma once

#include "document.h"

#include <QLocale>
#include <QPageSize>

class QPagedPaintDevice;

namespace exporting {

// A4, or Letter where the locale's country uses it.
QPageSize::PageSizeId pageSizeFor(const QLocale &locale);

// Paints the document on the device's pages. With choosePages the pages get their size from the
// locale and their orientation from what they hold (landscape for the bracket and the fixtures);
// otherwise (a printer the user set up) the device's layout is kept. False when the device
// could not be painted on.
bool paintDocument(QPagedPaintDevice *device, const ExportDocument &document, bool choosePages);

} // namespace exporting
