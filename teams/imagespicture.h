// A picture from the program's Images folder, and a note naming the file when it cannot be shown.
#pragma once

#include <QImage>
#include <QString>

// `what` names the kind of picture ("The flag picture"); `note` becomes "The flag picture
// Images/Italy.gif was not found." (or "could not be read."), empty when the picture was read.
QImage readImagesPicture(const QString &fileName, const QString &what, QString *note);
