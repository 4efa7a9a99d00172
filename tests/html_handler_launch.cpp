// html_handler_launch ADDRESS
//
// openWithHtmlHandler() in a process of its own, for tst_url_opener: GLib
// reads the XDG folders once per process, and each case has folders of its
// own. Exit status 0 when the handler started, 1 when not.
#include "platform/url_opener.h"

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    return quillo::platform::openWithHtmlHandler(QString::fromUtf8(argv[1])) ? 0 : 1;
}
