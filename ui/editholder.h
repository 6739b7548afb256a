// A page or window that holds edits not yet stored. Closing the main window asks each of them to
// store what it holds before the program ends.
#pragma once

#include <QList>
#include <QString>

class DataSource;

class EditHolder {
public:
    virtual ~EditHolder() = default;
    // Stores every pending edit; false when some could not be stored (they are kept, not dropped).
    virtual bool storeEdits() = 0;
    // The data sources whose edits storeEdits() stores. A write that met another program's lock
    // may still be retried in their background after storeEdits() returns.
    virtual QList<DataSource *> editSources() const { return {}; }
    // What the edits are, for a question that names them ("the Match Summary of match 5").
    virtual QString editsName() const { return {}; }
};
