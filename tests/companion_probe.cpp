// companion_probe PROGRAM_FOLDER
//
// Prints the fetch helper that a program in PROGRAM_FOLDER runs when the
// user who starts this probe starts it; nothing when none. For
// tst_http_client, which starts it as another user.
#include "platform/fetch_helper.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    return std::fputs(quillo::platform::fetchHelperFor(argv[1]).c_str(), stdout) < 0 ? 1 : 0;
}
