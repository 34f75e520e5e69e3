#include "ui/mail.h"

#include "runtime/errors.h"
#include "ui/app.h"

namespace tmm::ui {

DesktopMailService::DesktopMailService(App& app, std::string program) : app_(app), program_(std::move(program)) {}

std::vector<std::string> DesktopMailService::Arguments(const std::string& program, const std::string& subject,
                                                       const std::filesystem::path& attachment) {
    return {program, "--subject", subject, "--attach", attachment.string()};
}

void DesktopMailService::Compose(const std::string& subject, const std::filesystem::path& attachment,
                                 std::function<void()> failed) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(attachment, ec)) rt::Raise(rt::err::FileNotFound);
    // xdg-email hands the message to the mail program; its exit status tells whether a mail
    // program was found, which may take seconds (or as long as the mail window stays open). The
    // answer is looked for from the event loop: a failure is told whenever it comes.
    app_.StartHelper(Arguments(program_, subject, attachment), [failed = std::move(failed)](bool succeeded) {
        if (!succeeded && failed) failed();
    });
}

}  // namespace tmm::ui
