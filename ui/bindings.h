// Labels bound to one field of a DataSource's current record (boxes that edit a record are mapped
// to it with a QDataWidgetMapper over its RecordGridModel).
#pragma once

#include <QObject>
#include <QString>

class DataSource;
class QLabel;
class QLineEdit;

// The label shows the field as text, empty when there is no current record.
void bindLabel(QLabel *label, DataSource *source, const QString &field);

// A box too narrow for its text shows the whole text in its tooltip.
void showWholeTextInToolTip(QLineEdit *edit);
