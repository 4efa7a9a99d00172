// html_handler_launch ADDRESS
//
// openWithHtmlHandler() in a process of its own, for tst_url_opener, through
// this build's quillo-open-html: each case has XDG folders of its own, and
// the environment goes on to the helper. Exit status 0 when the handler
// started, 1 when not.
#include "platform/url_opener.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    quillo::platform::openWithHtmlHandlerBy(
        QStringLiteral(QUILLO_OPEN_HTML_HELPER), QString::fromUtf8(argv[1]), &application,
        [&application](bool opened) { application.exit(opened ? 0 : 1); });
    return application.exec();
}
