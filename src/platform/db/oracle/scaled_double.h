#pragma once

// The fast reading of a double as a short decimal, with a hint: the scale
// that fitted the previous value of the same column, tried first. The
// caller keeps the hint (an aggregate's state, one call's operands), so
// nothing is shared between threads.

#include "decimal.h"

namespace norva::db {

// As ScaledNumber::fromDouble; `hint` is tried first and updated.
bool scaledFromDouble(double v, ScaledNumber* out, int* hint);

} // namespace norva::db
