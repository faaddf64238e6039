// The floor of the start benchmark: an empty main window, nothing else.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(694, 440);
    window.show();
    return app.exec();
}
