#pragma once
// The program: the UI layer's application holding the program-wide shared records, so every
// screen reaches them through app().state().
#include "shared/state.h"
#include "ui/app.h"

namespace tmm {

class Program : public ui::App {
public:
    Program(ui::Backend& backend, rt::InstallFolder folder, const rt::Clock* clock = nullptr)
        : ui::App(backend, clock), state_(std::move(folder), clock) {
        SetState(&state_);
    }
    State& state() { return state_; }
    const State& state() const { return state_; }

private:
    State state_;
};

}  // namespace tmm
