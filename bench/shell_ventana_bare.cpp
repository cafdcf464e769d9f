// The reference of the start-up benchmark: a bare Qt program that shows a
// QMainWindow, writes the time of the monotonic clock in nanoseconds into
// the file its first argument names, and ends.
#include <QApplication>
#include <QMainWindow>

#include <chrono>
#include <fstream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.setWindowTitle("Arneliako Kontseilua - Modelo 037");
    ventana.resize(800, 560);
    ventana.showMaximized();
    if (argc > 1) {
        const auto ahora = std::chrono::steady_clock::now().time_since_epoch();
        std::ofstream(argv[1]) << std::chrono::duration_cast<std::chrono::nanoseconds>(ahora).count() << "\n";
    }
    return 0;
}
