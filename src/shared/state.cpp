#include "shared/state.h"

namespace tmm {

State::State(rt::InstallFolder folder, const rt::Clock* clock)
    : install(std::move(folder)), clock_(clock ? clock : &systemClock_) {}

void State::SetClock(const rt::Clock* clock) { clock_ = clock ? clock : &systemClock_; }

}  // namespace tmm
