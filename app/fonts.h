#pragma once

// Registers the bundled fonts and maps the designed font names to close faces.
void installFonts();
