// A list box in the designed font that chooses nothing until the user does: taking the focus
// leaves it without a current item, so the first arrow key selects the first entry, not the second.
// With the focus and no current item it shows the focus around the whole list.
#pragma once

#include "formfont.h"

#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QListWidget::focusOutEvent(event);
        viewport()->update();
    }
    void paintEvent(QPaintEvent *event) override
    {
        QListWidget::paintEvent(event);
        if (!hasFocus() || currentIndex().isValid())
            return;
        // No item carries the focus mark yet: the list itself does.
        QPainter painter(viewport());
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_KeyboardFocusChange; // shown however the focus came
        frame.rect = viewport()->rect().adjusted(1, 1, -1, -1);
        frame.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
};
