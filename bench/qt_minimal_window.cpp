// The smallest Qt Widgets programs that map a window: the yardsticks for the program's start-up
// (tmm_startup_timer measures each from start to the first mapped window). Without arguments a
// bare window; with --text a window with a caption and a button, which needs the fonts loaded
// before it maps, as every screen with text does.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Minimal");
    window.resize(640, 480);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel("A minimal window with text"));
        layout->addWidget(new QPushButton("&Next"));
    }
    window.show();
    return app.exec();
}
