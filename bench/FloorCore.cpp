// The floor of the command-line benchmarks: a bare QCoreApplication that starts and ends.

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return 0;
}
