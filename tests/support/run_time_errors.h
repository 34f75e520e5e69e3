#pragma once
// The run-time error number a piece of code raises.
#include <functional>

#include "runtime/errors.h"

namespace tmm::testing {

// The number of the run-time error `f` raises, 0 when it raises none.
inline int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace tmm::testing
