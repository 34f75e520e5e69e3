#pragma once
// A mail service for tests: records what would have been composed, or fails as told.
#include <optional>
#include <vector>

#include "runtime/errors.h"
#include "ui/mail.h"

namespace tmm::ui {

class FakeMailService : public MailService {
public:
    struct Message {
        std::string subject;
        std::filesystem::path attachment;
    };
    void Compose(const std::string& subject, const std::filesystem::path& attachment,
                 std::function<void()> failed) override {
        if (failWith) rt::Raise(*failWith);
        messages.push_back({subject, attachment});
        lateFailures.push_back(std::move(failed));
    }
    std::vector<Message> messages;
    std::optional<int> failWith;  // run-time error number to raise instead
    // For each message composed: what runs when the mail program fails later.
    std::vector<std::function<void()>> lateFailures;
};

}  // namespace tmm::ui
