// Labels and line edits bound to one field of a DataSource's current record.
#pragma once

#include <QObject>
#include <QString>

class DataSource;
class QLabel;
class QLineEdit;

// The label shows the field as text, empty when there is no current record.
void bindLabel(QLabel *label, DataSource *source, const QString &field);

// The line edit shows the field and hands every change, typed or set by the program,
// back to the data source, which writes it by its write-back rule.
void bindLineEdit(QLineEdit *edit, DataSource *source, const QString &field);

// A box too narrow for its text shows the whole text in its tooltip.
void showWholeTextInToolTip(QLineEdit *edit);
