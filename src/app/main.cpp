// Tarnova MM: starts the program. (A plain window until the start screen lands.)
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window("Tarnova MM");
    window.setWindowTitle("Tarnova MM");
    window.resize(630, 454);
    window.setAlignment(Qt::AlignCenter);
    window.show();
    return app.exec();
}
