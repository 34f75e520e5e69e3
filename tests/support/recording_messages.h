#pragma once
// The recording double of the message port: records every message box a computation shows and
// answers from a script, then with a fixed answer. `Recording<Port>` records for a sink that
// extends the port (the processor's or the solver's), `RecordingMessagePort` for the port itself.
#include <string>
#include <vector>

#include "shared/message_port.h"

namespace tmm::testing {

struct RecordedMsgBox {
    std::string prompt;
    int buttons = 0;
    std::string title;
};

template <class Port = MessagePort>
class Recording : public Port {
public:
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        boxes.push_back({prompt, buttons, title});
        if (answers.empty()) return answerWhenUnscripted;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }

    std::vector<RecordedMsgBox> boxes;
    // Answers given in turn; then `answerWhenUnscripted`.
    std::vector<int> answers;
    int answerWhenUnscripted = msgbox::Ok;
};

using RecordingMessagePort = Recording<>;

}  // namespace tmm::testing
