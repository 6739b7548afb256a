// The real dialog of Prompts::chooseOrder: the items in a list the user reorders with the buttons,
// by dragging, or at random.
#include "prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

// Moves the current row by `by` places (-1 up, 1 down) and keeps it current, so repeated presses
// carry the same item along.
void moveCurrent(QListWidget *list, int by)
{
    const int row = list->currentRow();
    const int to = row + by;
    // Nothing moves when there is no current row or the item is at an end: moving row 0 up gives
    // to = -1.
    if (row < 0 || to < 0 || to >= list->count())
        return;
    // takeItem removes the item from the list, and inserting that same item at `to` moves it; row
    // 2 with by -1 lands at row 1.
    list->insertItem(to, list->takeItem(row));
    list->setCurrentRow(to);
}

} // namespace

QStringList Prompts::chooseOrder(QWidget *parent, const QString &text, const QString &title,
                                 const QStringList &items)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *label = new QLabel(QString(text).replace(u'\r', u'\n'), &dialog);
    label->setWordWrap(true);
    auto *list = new QListWidget(&dialog);
    list->addItems(items);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    // The first item starts current so that Move up and Move down work at once; with no items
    // there is no current row and both buttons do nothing.
    list->setCurrentRow(0);
    auto *up = new QPushButton(QObject::tr("Move &up"), &dialog);
    auto *down = new QPushButton(QObject::tr("Move &down"), &dialog);
    auto *random = new QPushButton(QObject::tr("Draw at &random"), &dialog);
    QObject::connect(up, &QPushButton::clicked, list, [list] { moveCurrent(list, -1); });
    QObject::connect(down, &QPushButton::clicked, list, [list] { moveCurrent(list, 1); });
    QObject::connect(random, &QPushButton::clicked, list, [list] {
        // A Fisher–Yates shuffle: each pass takes a random row from 0 to i and puts it at i, which
        // settles every row from i downward; i stops at 1 because the last row left has nowhere to
        // go.
        for (int i = list->count() - 1; i > 0; --i)
            list->insertItem(i, list->takeItem(QRandomGenerator::global()->bounded(i + 1)));
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addWidget(random);
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(list);
    middle->addLayout(side);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addLayout(middle);
    layout->addWidget(buttons);

    // Anything but OK, Escape and the close box included, yields an empty list.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The order is read back from the list itself, so dragging, the buttons and the random draw
    // all count.
    QStringList order;
    for (int i = 0; i < list->count(); ++i)
        order << list->item(i)->text();
    return order;
}
