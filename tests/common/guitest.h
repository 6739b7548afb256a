// Driving the program as a user does: tabs clicked, text typed and keys pressed into the widget
// that has the focus, cells clicked.
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

class DataGrid;
class QComboBox;
class QListWidget;
class MainWindow;

namespace guitest {

// The named child of `root`; fails the test (and returns nullptr) when there is none.
template<typename T>
T *find(const QWidget *root, const QString &name)
{
    T *w = root->findChild<T *>(name);
    if (!w)
        QTest::qFail(qPrintable(QStringLiteral("no widget named %1").arg(name)), __FILE__, __LINE__);
    return w;
}

// Clicks the tab with this caption on the main window's tab strip.
void clickTab(MainWindow &window, const QString &caption);
// Clicks a widget in its middle (a button, a box, a list); the click gives it the focus.
void click(QWidget *widget);
// Clicks into a box, then types into whatever has the focus.
void typeInto(QWidget *box, const QString &text);
// A key pressed on the widget that has the focus.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types into the widget that has the focus.
void typeText(const QString &text);
// Clicks a cell of a data grid (its row becomes current).
void clickCell(DataGrid *grid, int row, int column);
// Clicks the item with this text in a list box.
void clickListItem(QWidget *list, const QString &text);
// Opens a drop-down list with a click, goes down to the item and takes it with Enter.
void chooseComboItem(QComboBox *box, const QString &text);
// Opens an editor on a grid cell (a click, then F2), selects what it holds and types over it.
// The editor stays open: the edit is finished by whatever the caller does next.
void typeIntoCell(DataGrid *grid, int row, int column, const QString &text);

// Opens a print preview by `open` (a key, a click), reads how many pages it shows and closes it;
// -1 when no preview opened.
int printPreviewPages(const std::function<void()> &open);

// What a list box or a drop-down list offers, in the order shown.
QStringList items(const QListWidget *list);
QStringList items(const QComboBox *box);

} // namespace guitest
