#pragma once

// What changed in a query's records, told precisely so that a view redraws
// only that: a grid maps each notice to the matching Qt model signal (rows
// inserted or removed, one row's data changed, a reset only when every row
// may have changed). Rows are positions among the records in view.

namespace norva::db {

struct RecordNotice {
    enum class Kind {
        Opened,        // new rows and fields: read everything again
        Closed,        // no rows, no fields
        Reset,         // same fields, but any row may have changed (cache cancelled)
        Moved,         // the current row moved from `previous` to `row`
        RecordChanged, // the values of `row` changed; -1: the record being inserted
        RowInserted,   // a record now stands at `row`
        RowRemoved,    // the record at `row` left the view
        StateChanged,  // browse, edit, insert or inactive
    };

    Kind kind;
    int row = -1;
    int previous = -1;
};

} // namespace norva::db
