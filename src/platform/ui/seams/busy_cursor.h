#pragma once

// The busy pointer shown during database work, restored when the guard
// goes out of scope, whatever the way out.

namespace norva::ui {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_ = false;
};

} // namespace norva::ui
