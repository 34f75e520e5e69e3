#pragma once
// The ball-load solver's shared inputs, contact constants and last results.
namespace tmm {

struct SolverInputs {};
struct ContactConstants {};
struct SolverResults {};

}  // namespace tmm
