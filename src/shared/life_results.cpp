#include "shared/life_results.h"

#include "shared/state.h"

namespace tmm {

std::string WhyNoRunResult(const State& state) {
    return NotCurrentText(state.life.basis, state, kLoadLifeRun);
}

}  // namespace tmm
