// A list box in the designed font that chooses nothing until the user does: taking the focus
// leaves it without a current item, so the first arrow key selects the first entry, not the second.
#pragma once

#include "formfont.h"

#include <QListWidget>

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr)
        : QListWidget(parent)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        // The designed list font: narrow enough that every team name fits the list's width.
        setFont(formfont::sansSerif());
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        const bool hadCurrent = currentIndex().isValid();
        QListWidget::focusInEvent(event);
        if (!hadCurrent && selectedItems().isEmpty())
            selectionModel()->clearCurrentIndex();
    }
};
