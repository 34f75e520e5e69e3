// Tarnova MM: starts the program on the Qt backend, from its installation folder (the folder of
// the program file), and hands over to the start screen.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "qt/qt_backend.h"
#include "runtime/program_folders.h"
#include "ui/program.h"

#if __has_include("shell/screens/start.h")
#include "shell/screens/start.h"
#define TMM_HAS_START_SCREEN 1
#else
#include "ui/controls.h"
#define TMM_HAS_START_SCREEN 0
#endif

#if !TMM_HAS_START_SCREEN
namespace {

// Shown until the start screen is part of the build.
class PlaceholderForm : public tmm::ui::Form {
public:
    explicit PlaceholderForm(tmm::ui::App& a) : tmm::ui::Form(a, "Placeholder") {
        SetCaption("Tarnova MM");
        Move(0, 0, 9465, 6810);
        Label1.SetCaption("Tarnova MM");
        Label1.SetAlignment(tmm::ui::AlignCenter);
        Label1.Move(0, 3000, 9465, 600);
        Label1.SetFontSize(18);
        Command1.SetCaption("Quit");
        Command1.Move(4000, 5400, 1455, 495);
        Command1.OnClick = [this] { app().End(); };
    }
    tmm::ui::Label Label1{*this, "Label1"};
    tmm::ui::CommandButton Command1{*this, "Command1"};

protected:
    void Form_Load() override { CenterOnScreen(); }
};

void StartProgram(tmm::Program& program) {
    program.form<PlaceholderForm>().Show();
}

}  // namespace
#endif

namespace {

constexpr const char* kNeedsDisplay =
    "Tarnova MM is a desktop program and needs a graphical display; %s.\n"
    "Start it in a desktop session, or give it a display:\n"
    "  - over ssh, connect with X forwarding: ssh -X user@host, then start the program;\n"
    "  - on a machine without a screen, run it in a virtual display: xvfb-run -a %s\n";

// The command that started the program, for the advice.
const char* programPath = "TarnovaMM";

[[noreturn]] void NoDisplay(const char* why) {
    std::fprintf(stderr, kNeedsDisplay, why, programPath);
    std::fflush(stderr);
    std::_Exit(1);
}

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Qt ends the program when its window-system plugin cannot start (a display named but not
// reachable), after a report meant for developers: say plainly what is missing instead.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg && (message.contains(QLatin1String("platform plugin")) ||
                               message.contains(QLatin1String("could not connect to display"))))
        NoDisplay("none could be reached");
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 0 && argv[0]) programPath = argv[0];
    // A platform chosen by the user (offscreen, vnc, ...) is taken as it is.
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
        NoDisplay("none is set (DISPLAY and WAYLAND_DISPLAY are empty)");
    QtMessageHandler previous = qInstallMessageHandler(OnQtMessage);
    QApplication qapp(argc, argv);
    qInstallMessageHandler(previous);
    tmm::qt::QtBackend backend;
    const tmm::rt::InstallFolder install(QCoreApplication::applicationDirPath().toStdString());
    // The program's own working folder (removed again when it ends) and its settings folder; what
    // programs killed earlier left behind is cleared away.
    const tmm::rt::ProgramStart start(install.root(), tmm::rt::UserFolders::FromEnvironment());
    tmm::Program program(backend, install);
    program.state().folders = start.folders();
    program.Dispatch([&] {
        StartProgram(program);
        if (!start.problem().empty())
            program.MsgBox(start.problem(), tmm::ui::OkOnly | tmm::ui::Exclamation, "Tarnova MM");
    });
    return backend.Run();
}
