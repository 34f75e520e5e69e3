#pragma once
// The program: the UI layer's application holding the program-wide shared records, so every
// screen reaches them through app().state().
#include <csignal>

#include "shared/state.h"
#include "ui/app.h"

namespace tmm {

class Program : public ui::App {
public:
    Program(ui::Backend& backend, rt::InstallFolder folder, const rt::Clock* clock = nullptr)
        : ui::App(backend, clock), state_(std::move(folder), clock) {
        // A write past a file-size limit fails with error 75, which the program reports and
        // cleans up after, instead of the signal ending the program halfway through a file.
        std::signal(SIGXFSZ, SIG_IGN);
        SetState(&state_);
    }
    State& state() { return state_; }
    const State& state() const { return state_; }

private:
    State state_;
};

}  // namespace tmm
