#pragma once

// The session user's restrictions on creating, altering and deleting rows,
// as the database's package functions tell them. The list window reads them
// when it is shown and the record editor when it opens a record.

namespace norva::framework {

struct AccessRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the rights statement on "Data_Base" with a throw-away query. A flag
// is set only when its column reads as the integer 1; null or any other
// value grants the right.
AccessRights readAccessRights();

} // namespace norva::framework
