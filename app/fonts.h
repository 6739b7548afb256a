#pragma once

#include <QStringList>

// Registers the bundled fonts and maps the designed font names to close faces.
void installFonts();

// The font files the program ships in its fonts folder.
QStringList bundledFontFiles();
