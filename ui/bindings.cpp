#include "bindings.h"

#include "data/datasource.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <memory>

void bindLabel(QLabel *label, DataSource *source, const QString &field)
{
    auto update = [label, source, field] { label->setText(source->field(field).toString()); };
    QObject::connect(source, &DataSource::currentChanged, label, update);
    QObject::connect(source, &DataSource::refreshed, label, update);
    QObject::connect(source, &DataSource::valueChanged, label, [source, update](int row, int) {
        if (row == source->currentRow())
            update();
    });
    update();
}

void bindLineEdit(QLineEdit *edit, DataSource *source, const QString &field)
{
    // Set while the binding itself fills the box, so that showing a value is not taken for an edit.
    auto loading = std::make_shared<bool>(false);
    auto update = [edit, source, field, loading] {
        const QString text = source->field(field).toString();
        if (edit->text() == text)
            return;
        *loading = true;
        edit->setText(text);
        edit->setCursorPosition(0);
        *loading = false;
    };
    QObject::connect(source, &DataSource::currentChanged, edit, update);
    QObject::connect(source, &DataSource::refreshed, edit, update);
    QObject::connect(edit, &QLineEdit::textChanged, source, [source, field, loading](const QString &text) {
        if (!*loading && !source->isEof())
            source->setField(field, text);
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
    update(edit->text());
}
