// The program's entry: the command line is answered here with a
// QCoreApplication, before any window system is touched; otherwise the
// window starts.
#include "app/command_line.h"
#include "app/window_main.h"
#include "base/startup_trace.h"

int main(int argc, char *argv[])
{
    using namespace quillo;
    traceStep("main() entered");

    // Answers on the terminal, and wrong input, end here, before Qt's window
    // system loads or the network is asked.
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.exitCode)
        return *commandLine.exitCode;
    traceStep("command line read");
    return runWindow(argc, argv, commandLine.start.updateCheck);
}
