#pragma once
// Composing a mail in the user's own mail program: a new, unsent message with a file attached and
// a subject, shown for the user to address and send. The program itself never sends anything.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tmm::ui {

class MailService {
public:
    virtual ~MailService() = default;
    // Shows a new message with `attachment` attached and the given subject. Raises
    // rt::RuntimeError 429 when no mail program can be reached, 53 when the file is not there.
    virtual void Compose(const std::string& subject, const std::filesystem::path& attachment) = 0;
};

// The desktop's mail program through xdg-email. The program is started directly with its
// arguments kept apart (no shell), so a subject or a file name cannot change what runs.
class DesktopMailService : public MailService {
public:
    explicit DesktopMailService(std::string program = "xdg-email", int waitMs = 2000);
    ~DesktopMailService() override;
    void Compose(const std::string& subject, const std::filesystem::path& attachment) override;

    // The argument list handed to the program (the program name first).
    static std::vector<std::string> Arguments(const std::string& program, const std::string& subject,
                                              const std::filesystem::path& attachment);

private:
    void ReapFinished();
    std::string program_;
    int waitMs_;
    // Launchers still running when Compose returned (the mail program may keep its launcher
    // open); collected later so none is left behind as a zombie.
    std::vector<pid_t> running_;
};

}  // namespace tmm::ui
