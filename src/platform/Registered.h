#pragma once
#include <QtGlobal>

// The one object of a kind that the program registers while it runs (the application object
// registers its areas), reached by the lower layers through a function of that area's header
// rather than through the application object. Reaching one that nobody registered is a fault.
template <class T>
class Registered {
public:
    static T& get()
    {
        Q_ASSERT(current_);
        return *current_;
    }
    static void set(T* object) { current_ = object; }
    static bool exists() { return current_ != nullptr; }

private:
    static inline T* current_ = nullptr;
};
