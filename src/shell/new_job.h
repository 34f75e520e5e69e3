#pragma once
// File > New: forgets the current bearing, the wizard's inputs, the search results, the life
// results and the application form, so that every screen asks for them again. Units, user
// details, feature switches, the last saved file and the rest of the bearing record stay.
#include "shared/state.h"

namespace tmm::shell {

void ClearForNewJob(State& state);

}  // namespace tmm::shell
