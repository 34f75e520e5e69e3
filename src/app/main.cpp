// Tarnova MM: starts the program on the Qt backend, from its installation folder (the folder of
// the program file), and hands over to the start screen.
#include <QApplication>

#include "qt/qt_backend.h"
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

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    tmm::qt::QtBackend backend;
    tmm::Program program(backend,
                         tmm::rt::InstallFolder(QCoreApplication::applicationDirPath().toStdString()));
    program.Dispatch([&] { StartProgram(program); });
    return backend.Run();
}
