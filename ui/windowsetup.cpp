/*
 * Builds the program icon from three embedded PNG sizes and gives each secondary window the shared
 * setup.
 */
#include "windowsetup.h"

#include "formfont.h"
#include "keyboard.h"

#include <QFont>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/builtin/icon%1.png").arg(size), QSize(size, size));
    return icon;
}

void setUpSecondaryWindow(QWidget *window)
{
    // The window deletes itself on close, so pointers to it must not be used afterwards.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(programIcon());
    window->setFont(formfont::sansSerif());
    keyboard::install();
    // Each shortcut is a child of the window and calls close(), the same path the close box takes.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window, &QWidget::close);
}
