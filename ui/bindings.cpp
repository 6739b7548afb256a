/*
 * Keeps widgets in step with their data. bindLabel rewrites a label from a DataSource field when
 * the current record moves, after a refresh, and when a value in the current row changes.
 * showWholeTextInToolTip sets or clears a line edit's tooltip each time its text changes.
 */
#include "bindings.h"

#include "data/datasource.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

void bindLabel(QLabel *label, DataSource *source, const QString &field)
{
    auto update = [label, source, field] { label->setText(source->field(field).toString()); };
    QObject::connect(source, &DataSource::currentChanged, label, update);
    QObject::connect(source, &DataSource::refreshed, label, update);
    // Changes in rows other than the current one leave the label alone.
    QObject::connect(source, &DataSource::valueChanged, label, [source, update](int row, int) {
        if (row == source->currentRow())
            update();
    });
    update();
}

void showWholeTextInToolTip(QLineEdit *edit)
{
    auto update = [edit](const QString &text) {
        // What the box shows: its width less the frame and the box's own margins.
        const QMargins margins = edit->textMargins();
        const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        const int room = edit->width() - 2 * frame - margins.left() - margins.right() - 4;
        edit->setToolTip(edit->fontMetrics().horizontalAdvance(text) > room ? text : QString());
    };
    QObject::connect(edit, &QLineEdit::textChanged, edit, update);
    // Run once at once, so text set before the call is measured too.
    update(edit->text());
}
