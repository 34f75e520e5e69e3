#pragma once
// Composing a mail in the user's own mail program: a new, unsent message with a file attached and
// a subject, shown for the user to address and send. The program itself never sends anything.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tmm::ui {

class App;

class MailService {
public:
    virtual ~MailService() = default;
    // Shows a new message with `attachment` attached and the given subject, and returns without
    // waiting for the mail program. Raises rt::RuntimeError 429 when no mail program can be
    // started, 53 when the file is not there. `failed` runs (as an event of its own) when the
    // mail program answers later that it could not show the message, however late that comes.
    virtual void Compose(const std::string& subject, const std::filesystem::path& attachment,
                         std::function<void()> failed) = 0;
};

// The desktop's mail program through xdg-email. The program is started directly with its
// arguments kept apart (no shell), so a subject or a file name cannot change what runs.
class DesktopMailService : public MailService {
public:
    // Helpers are started and watched by `app`.
    explicit DesktopMailService(App& app, std::string program = "xdg-email");
    void Compose(const std::string& subject, const std::filesystem::path& attachment,
                 std::function<void()> failed) override;

    // The argument list handed to the program (the program name first).
    static std::vector<std::string> Arguments(const std::string& program, const std::string& subject,
                                              const std::filesystem::path& attachment);

private:
    App& app_;
    std::string program_;
};

}  // namespace tmm::ui
