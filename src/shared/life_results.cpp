/*
 * Records in state.life.basis which run stands as the last run, and saves and restores that run
 * around the catalogue search. Both Record functions build the basis through RecordBasis and
 * differ only in the input flags they pass; WhyNoRunResult and FailureKept then judge that basis
 * against the inputs in force.
 */
#include "shared/life_results.h"

#include <utility>

#include "shared/state.h"

namespace tmm {

namespace {

void Record(State& state, unsigned inputs, bool solved, std::string failure, bool stopped) {
    ResultBasis& run = state.life.basis;
    run = RecordBasis(state, inputs, solved);
    run.failure = std::move(failure);
    run.stopped = stopped;
}

}  // namespace

void RecordSolverRun(State& state, bool solved, std::string failure, bool stopped) {
    Record(state, 0, solved, std::move(failure), stopped);
}

void RecordLoadLifeRun(State& state, bool solved, std::string failure, bool stopped) {
    Record(state, kLoadLifeInputs, solved, std::move(failure), stopped);
}

KeptRun KeepLastRun(const State& state) {
    return {state.solverIn, state.solverOut, state.life};
}

void PutBackLastRun(State& state, const KeptRun& kept) {
    state.solverIn = kept.solverIn;
    state.solverOut = kept.solverOut;
    state.life = kept.life;
}

std::string WhyNoRunResult(const State& state) {
    return NotCurrentText(state.life.basis, state, kLoadLifeRun);
}

bool FailureKept(const State& state) {
    const ResultBasis& run = state.life.basis;
    // A run the user stopped is never kept as a failure, so asking again runs it again.
    return !run.stopped && WhyNotCurrent(run, state) == Currency::NotSucceeded;
}

}  // namespace tmm
