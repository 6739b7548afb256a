/*
 * Simulated clicks that first check the target the way a user would meet it. Each entry point
 * looks up its widget and passes it through usable(), which logs the first reason it fails
 * (missing, hidden or disabled) and returns false. Only then is a left click sent through QTest.
 * clickInto also waits up to two seconds for the widget to hold the keyboard focus, and otherwise
 * names the widget that has it through focusName().
 */
#include "userinput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>

namespace user {

namespace {

// Logs the reason and returns false, so each caller can refuse in a single return statement.
bool refuse(const QString &why)
{
    qWarning("%s", qPrintable(why));
    return false;
}

bool usable(QWidget *widget, const QString &name)
{
    if (!widget)
        return refuse(QStringLiteral("%1: no such control").arg(name));
    if (!widget->isVisible())
        return refuse(QStringLiteral("%1 is not shown").arg(name));
    if (!widget->isEnabled())
        return refuse(QStringLiteral("%1 is disabled").arg(name));
    return true;
}

} // namespace

bool clickButton(QWidget *root, const QString &name)
{
    auto *button = root ? root->findChild<QAbstractButton *>(name) : nullptr;
    if (!usable(button, name))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool clickToolButton(QToolBar *toolbar, const QString &name)
{
    QAction *action = toolbar ? toolbar->findChild<QAction *>(name) : nullptr;
    // An action has no widget of its own; the toolbar's button for it is what a user would click.
    // An action missing from this toolbar gives null, reported as no such control.
    QWidget *button = action ? toolbar->widgetForAction(action) : nullptr;
    if (!usable(button, name))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool clickInto(QWidget *widget, QPoint at)
{
    if (!usable(widget, widget ? widget->objectName() : QString()))
        return false;
    // The click goes to the innermost widget under the pointer, as the window system's would.
    const QPoint point = at.isNull() ? widget->rect().center() : at;
    // childAt takes the widget's coordinates, so the point is mapped into the child's before
    // clicking; a point over no child clicks the widget itself.
    QWidget *target = widget->childAt(point);
    if (!target)
        target = widget;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(widget, point));
    if (!QTest::qWaitFor([widget] { return widget->hasFocus(); }, 2000))
        return refuse(QStringLiteral("%1 did not take the focus (it is on %2)").arg(widget->objectName(), focusName()));
    return true;
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace user
