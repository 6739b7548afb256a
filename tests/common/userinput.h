// Clicks as the user makes them, beside guitest.h: on a named button or a toolbar's button only
// when it is shown and enabled, and into a widget where the click lands on its innermost child.
// Each returns false (with a warning saying why) when the user could not have done it.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QToolBar;
class QWidget;

namespace user {

// Clicks the visible, enabled button called `name` inside `root`.
bool clickButton(QWidget *root, const QString &name);
// Clicks the toolbar button of the action called `name`.
bool clickToolButton(QToolBar *toolbar, const QString &name);
// Clicks into `widget` (at its centre when `at` is null) and checks that it took the focus.
bool clickInto(QWidget *widget, QPoint at = QPoint());
// The widget that has the keyboard focus, by its objectName (empty when none has it).
QString focusName();

} // namespace user
