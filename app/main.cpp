// The program's entry: the command line is answered here with a
// QCoreApplication, before any window system is touched; otherwise the
// window starts.
#include "app/command_line.h"
#include "app/command_line_text.h"
#include "app/window_main.h"
#include "base/startup_trace.h"

#include <QProcessEnvironment>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Started with one of the standard descriptors closed, the next file opened
// would get its number, and whatever is written there as standard error, say
// a warning of Qt's, would land in it: in the X connection, for one. So each
// closed one is taken by /dev/null, standard output and error opened for
// reading only: a write there still fails, and an answer that could not be
// written ends as one that met a full disk, not as a success.
void openMissingStandardDescriptors()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDWR : O_RDONLY);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    openMissingStandardDescriptors();
    using namespace quillo;
    traceStep("main() entered");

    // Answers on the terminal, and wrong input, end here, before Qt's window
    // system loads or the network is asked.
    const CommandLine commandLine =
        parse(argumentsOf(argc, argv), text::languageOf(QProcessEnvironment::systemEnvironment()));
    if (const std::optional<int> exitCode = run(commandLine))
        return *exitCode;
    traceStep("command line read");
    return runWindow(argc, argv, commandLine.start.updateCheck, commandLine.start.request);
}
