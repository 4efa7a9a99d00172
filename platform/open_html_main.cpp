// quillo-open-html ADDRESS
//
// Started by the program when the desktop could not open an address (the
// join-us link's fallback, html_handler.h). Exit status 0 when the default
// text/html application started, 1 when not, 2 on a wrong command line.
#include "platform/html_handler.h"

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    return quillo::platform::launchHtmlHandler(argv[1]) ? 0 : 1;
}
