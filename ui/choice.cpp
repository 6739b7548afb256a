// The real question box of Prompts::choose: buttons with texts of their own.
#include "prompts.h"
#include "promptsbox.h"

#include <QMessageBox>
#include <QPushButton>

int Prompts::choose(QWidget *parent, const QString &text, const QString &title, Icon icon,
                    const QStringList &buttons)
{
    QMessageBox box(parent);
    setUpMessageBox(box, text, title, icon);
    QList<QPushButton *> pushed;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const bool last = i + 1 == buttons.size();
        // Every button but the last accepts, and the last rejects.
        pushed << box.addButton(buttons[i], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    }
    if (!pushed.isEmpty()) {
        box.setDefaultButton(pushed.first());
        box.setEscapeButton(pushed.last());
    }
    box.exec();
    const int index = int(pushed.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
    // A box closed without a listed button counts as the last choice; with no buttons at all the
    // result is -1.
    return index >= 0 ? index : int(buttons.size()) - 1;
}
