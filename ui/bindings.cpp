#include "bindings.h"

#include "data/datasource.h"

#include <QLabel>
#include <QLineEdit>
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
