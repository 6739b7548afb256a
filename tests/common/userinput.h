// Driving the program as a user does: clicks on the real controls, keys to the widget that has
// the focus. Each returns false (with a warning saying why) when the user could not have done it.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QComboBox;
class QToolBar;
class QWidget;

namespace user {

// Clicks the visible, enabled button called `name` inside `root`.
bool clickButton(QWidget *root, const QString &name);
// Clicks the toolbar button of the action called `name`.
bool clickToolButton(QToolBar *toolbar, const QString &name);
// Clicks into `widget` (at its centre when `at` is null) and checks that it took the focus.
bool clickInto(QWidget *widget, QPoint at = QPoint());
// Keys to whatever widget has the focus now.
bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
bool type(const QString &text);
// Opens a drop-down list with a click, types the entry's text and confirms it with Enter.
bool choose(QComboBox *box, const QString &entry);
// The widget that has the keyboard focus, by its objectName (empty when none has it).
QString focusName();

} // namespace user
