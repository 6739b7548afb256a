/*
 * Simulates a user's clicks and key presses with QTest on the main window, data grids, list boxes,
 * drop-down lists and print previews, and fails the running test through QTest::qFail when a tab,
 * item or focused widget is missing. Keys and text go to whatever QApplication reports as the
 * focus widget, so a click comes first to move the focus. printPreviewPages works the preview from
 * a timer, because the preview's own event loop blocks the caller until it closes.
 */
#include "guitest.h"

#include "app/mainwindow.h"
#include "data/gridmodel.h"
#include "ui/datagrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

namespace guitest {

void clickTab(MainWindow &window, const QString &caption)
{
    QTabBar *tabs = window.tabStrip();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == caption) {
            // Clicks the middle of the tab's rectangle in the tab bar's coordinates, so the tab
            // changes the way a mouse changes it rather than through setCurrentIndex.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no tab %1").arg(caption)), __FILE__, __LINE__);
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void typeInto(QWidget *box, const QString &text)
{
    click(box);
    typeText(text);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The focus widget is null while no window of the application is active; the test then fails
    // instead of sending keys nowhere.
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        QTest::qFail("no widget has the focus", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(focus, key, modifiers);
}

void typeText(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        QTest::qFail("no widget has the focus", __FILE__, __LINE__);
        return;
    }
    QTest::keyClicks(focus, text);
}

void clickCell(DataGrid *grid, int row, int column)
{
    QTableView *view = grid->view();
    const QModelIndex index = grid->model()->index(row, column);
    view->scrollTo(index);
    QCoreApplication::processEvents(); // a pending layout or scroll moves the cell
    // visualRect is given in viewport coordinates, so the click goes to the viewport rather than
    // to the view itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void clickListItem(QWidget *list, const QString &text)
{
    auto *box = qobject_cast<QListWidget *>(list);
    // A widget that is not a QListWidget yields no items and fails the test in the same way as a
    // text that is missing.
    const QList<QListWidgetItem *> items = box ? box->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (items.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("no list item %1").arg(text)), __FILE__, __LINE__);
        return;
    }
    box->scrollToItem(items.first());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(items.first()).center());
}

void chooseComboItem(QComboBox *box, const QString &text)
{
    click(box); // opens the list
    // The popup opens through the event loop, so QTRY_VERIFY polls until it is shown.
    QTRY_VERIFY(box->view()->isVisible());
    // Arrow keys from the top: typing would join what was typed a moment ago.
    pressKey(Qt::Key_Home);
    // Moves down one item at a time until the popup's current item reads the wanted text. Limiting
    // the loop to count() presses stops it on a text that is not there, and the check after Return
    // then fails the test.
    for (int i = 0; i < box->count() && box->view()->currentIndex().data().toString() != text; ++i)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    QTRY_VERIFY(!box->view()->isVisible());
    if (box->currentText() != text)
        QTest::qFail(qPrintable(QStringLiteral("%1 not chosen").arg(text)), __FILE__, __LINE__);
}

void typeIntoCell(DataGrid *grid, int row, int column, const QString &text)
{
    clickCell(grid, row, column);
    // F2 opens the cell's editor and Ctrl+A selects its contents, so the typed text replaces the
    // old value instead of joining it.
    pressKey(Qt::Key_F2);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeText(text);
}

int printPreviewPages(const std::function<void()> &open)
{
    // The preview runs its own event loop: look for it from a timer of the application's.
    int pages = -1;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        // The timer ticks every 10 ms. After 3000 ticks with no modal widget, the handler goes on
        // with a null dialog, leaves pages at -1 and stops the timer.
        if (!dialog && ++ticks < 3000)
            return; // gives up after 30 seconds
        timer.stop();
        auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
        if (preview) {
            preview->updatePreview();
            pages = preview->pageCount();
        }
        // Rejecting the dialog ends its event loop, and that lets open() return.
        if (auto *modal = qobject_cast<QDialog *>(dialog))
            modal->reject();
    });
    timer.start();
    open();
    timer.stop();
    return pages;
}

QStringList items(const QListWidget *list)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    return shown;
}

QStringList items(const QComboBox *box)
{
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    return shown;
}

} // namespace guitest
