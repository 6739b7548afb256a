// A picture from the program's Images folder (with its @2x twin where there is one), and a note
// naming the file when it cannot be shown.
#pragma once

#include "ui/picture.h"

#include <QString>

// `what` names the kind of picture ("The flag picture"); `note` becomes "The flag picture
// Images/Italy.gif was not found." (or "could not be read."), empty when the picture was read.
Picture readImagesPicture(const QString &fileName, const QString &what, QString *note);
