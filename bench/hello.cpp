// What `quillo --print` is measured against: a QCoreApplication that prints
// one word and ends. It links Qt Core and nothing of ours, so it is the floor
// of any Qt program that answers on the terminal.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    std::fputs("hello\n", stdout);
    return 0;
}
