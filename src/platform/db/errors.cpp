#include "errors.h"

namespace norva::db {

DatabaseError::~DatabaseError() = default;
Abort::~Abort() = default;

} // namespace norva::db
