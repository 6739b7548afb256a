// Save As.. of the picture window: where to, in which format, and the writing itself.
#pragma once

#include <QString>

class QImage;
class QWidget;

// The file a name typed in the save dialog stands for: a name without an extension gets the
// extension of the type chosen in the dialog ("Jpg File": .jpg); any other name stays as typed.
QString pictureSaveName(const QString &typed, const QString &chosenType);

// Asks where to save `picture`, then writes it in the format its file name asks for. A name whose
// extension no picture format has is refused. Returns the file written; empty when nothing was
// (cancelled, refused or failed: each but a cancel says why).
QString savePictureAs(QWidget *parent, const QImage &picture);
