// A page or window that holds edits not yet stored. Closing the main window asks each of them to
// store what it holds before the program ends.
#pragma once

class EditHolder {
public:
    virtual ~EditHolder() = default;
    // Stores every pending edit; false when some could not be stored (they are kept, not dropped).
    virtual bool storeEdits() = 0;
};
