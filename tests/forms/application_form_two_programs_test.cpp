// Two programs saving the application form to one file over and over, each in a process of its
// own as two running copies of the program would: every save succeeds, and after each one the
// document is a whole document of one program with, beside it, the 66-line data file of the same
// program. (The pair is read under the lock of the folder that the saves put files in place under,
// so a reader sees a pair as a save left it.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "forms/screens/form10_application_form.h"
#include "runtime/clock.h"
#include "runtime/files.h"
#include "support/files.h"
#include "ui/headless.h"
#include "ui/program.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSaves = 120;

// What is wrong with the pair that a save of `self` has just reported as saved ("" when nothing),
// when the other program is `other`.
std::string CheckPair(const std::string& rtf, const std::string& vlm, const std::string& self,
                      const std::string& other) {
    const std::string& who = rtf.find("\\tab " + self + "\\tab") != std::string::npos ? self : other;
    if (rtf.rfind("{\\rtf", 0) != 0) return "the document does not begin as one";
    if (rtf.size() < 11 || rtf.substr(rtf.size() - 11) != "}{\\par }}\r\n") return "the document is cut short";
    if (rtf.find('\0') != std::string::npos) return "the document holds NUL bytes";
    if (rtf.find("\\tab " + who + "\\tab") == std::string::npos) return "the document names neither program";
    if (rtf.find(who == self ? other : self) != std::string::npos) return "the document mixes both programs";
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < vlm.size();) {
        const std::size_t end = vlm.find("\r\n", at);
        if (end == std::string::npos) return "the data file's last line has no end";
        lines.push_back(vlm.substr(at, end - at));
        at = end + 2;
    }
    if (lines.size() != 66) return "the data file has " + std::to_string(lines.size()) + " lines";
    if (lines[7] != who) return "the data file is not of the document's program";
    if (lines[65].find(who) == std::string::npos) return "the data file's remarks are not of its program";
    return {};
}

// One program in a child process: `saves` saves of the form to `target`, the sender's name being
// `self`. Returns its report: "<saves> <failures>" and the first fault found, if any.
std::string SaveOverAndOver(const fs::path& install, const fs::path& target, const std::string& self,
                            const std::string& other) {
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    ui::HeadlessBackend backend;
    Program program{backend, rt::InstallFolder(install), &clock};
    forms::Form10& f = program.form<forms::Form10>();
    f.Show();
    f.Text1.SetText(self);
    // Remarks long enough (about 60 kB) that the two programs' writes overlap.
    std::string remarks;
    while (remarks.size() < 60000) remarks += self + " remarks. ";
    f.Text51.SetText(remarks);
    int failures = 0;
    std::string fault;
    const fs::path data = fs::path(target).replace_extension(".VLM");
    for (int i = 0; i < kSaves && fault.empty(); ++i) {
        backend.messages.clear();
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
        f.Command3.Click();
        if (!backend.messages.empty()) {
            if (++failures == 1) fault = "a save failed: " + backend.messages.front().prompt;
            continue;
        }
        std::string rtf, vlm;
        {
            rt::FolderLock lock(target.parent_path());
            rtf = ReadBytes(target);
            vlm = ReadBytes(data);
        }
        fault = CheckPair(rtf, vlm, self, other);
    }
    return std::to_string(failures) + " " + fault;
}

TEST(ApplicationFormTwoPrograms, EverySaveLeavesAWholeDocumentAndTheDataFileOfTheSameProgram) {
    ScratchFolder install{"tmm-two-programs-"};
    fs::copy(fs::path(TMM_CONTENT_DIR) / "icons", install.path() / "icons", fs::copy_options::recursive);
    fs::create_directories(install.path() / "save");
    const fs::path target = install.path() / "save" / "Application Form.rtf";
    const std::string names[2] = {"Program Aster", "Program Brill"};
    struct Child {
        pid_t pid;
        int fd;
    };
    std::vector<Child> children;
    for (int k = 0; k < 2; ++k) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ends[0]);
            const std::string report = SaveOverAndOver(install.path(), target, names[k], names[1 - k]);
            const ssize_t n = ::write(ends[1], report.data(), report.size());
            ::_exit(n == static_cast<ssize_t>(report.size()) ? 0 : 3);
        }
        ::close(ends[1]);
        children.push_back({pid, ends[0]});
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(names[k]);
        std::string report;
        char buffer[1024];
        for (ssize_t n; (n = ::read(children[k].fd, buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<std::size_t>(n));
        ::close(children[k].fd);
        int status = 0;
        ASSERT_EQ(::waitpid(children[k].pid, &status, 0), children[k].pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(report, "0 ");
    }
    EXPECT_TRUE(FilesUnder(install.path(), ".partial").empty());
}

}  // namespace
}  // namespace tmm::testing
