#pragma once
// A part number the processor refuses: a failed check or a key missing from a catalogue table.
// The processor shows the message and ends the run in its error exit (entry screen shown again).
#include <stdexcept>
#include <string>

#include "shared/message_port.h"

namespace tmm::catalogue {

class PartNumberRejected : public std::runtime_error {
public:
    PartNumberRejected(std::string prompt, std::string title, int buttons = msgbox::OkOnly)
        : std::runtime_error(prompt),
          prompt_(std::move(prompt)),
          title_(std::move(title)),
          buttons_(buttons) {}
    const std::string& prompt() const { return prompt_; }
    const std::string& title() const { return title_; }
    int buttons() const { return buttons_; }

private:
    std::string prompt_;
    std::string title_;
    int buttons_;
};

}  // namespace tmm::catalogue
