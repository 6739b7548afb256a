// What the real message boxes share: title, text (a carriage return alone also breaks the line)
// and icon.
#pragma once

#include "prompts.h"

class QMessageBox;

void setUpMessageBox(QMessageBox &box, const QString &text, const QString &title, Prompts::Icon icon);
