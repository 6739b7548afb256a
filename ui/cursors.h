// The program's own mouse pointers.
#pragma once

#include <QCursor>

// A pointing hand with its hot spot at the fingertip, over what can be clicked to open or choose.
QCursor handCursor();
