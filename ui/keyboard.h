// What the keyboard does the same in every window of the program:
// - Enter (as Space already does) presses the push button that has the focus;
// - a window's command key works while a text box has the focus, when the text box would only
//   have used it as a second key for a move it has a key of its own for (Ctrl+E: End);
// - shortcuts are read as one table per window, so a test can check that no two clash.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace keyboard {

// Installs the program-wide key handling once; every window calls it.
void install();

// A key of a window: a QAction's or a QShortcut's, and the widget whose focus it needs (the
// window itself for a window-wide key).
struct Binding {
    QKeySequence keys;
    QObject *owner = nullptr;   // the action or shortcut
    QWidget *scope = nullptr;   // where the focus must be for it to work
    QString name;
    int occurrence = 0;         // which of the owner's keys it is
};
// Every key of `window` that works in its present state: enabled, on a shown widget.
QList<Binding> activeBindings(QWidget *window);
// Pairs of bindings with the same keys that could both work at once: Qt would call the key
// ambiguous and do nothing. "Ctrl+E: exportButton and exportButton" for each pair.
QStringList clashes(QWidget *window);

} // namespace keyboard
