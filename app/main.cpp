// The program's entry: the command line is answered here with a
// QCoreApplication, before any window system is touched; otherwise the
// window starts.
#include "app/command_line.h"
#include "app/window_main.h"

int main(int argc, char *argv[])
{
    using namespace quillo;

    // Answers on the terminal, and wrong input, end here, before Qt's window
    // system loads or the network is asked.
    const CommandLine commandLine = parse(argumentsOf(argc, argv));
    if (const std::optional<int> exitCode = run(commandLine))
        return *exitCode;
    return runWindow(argc, argv, commandLine.start.updateCheck);
}
