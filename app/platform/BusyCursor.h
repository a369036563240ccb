#pragma once

// The wait cursor over the whole application while the object lives; nested
// objects stack. Does nothing without a QGuiApplication.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_ = false;
};
