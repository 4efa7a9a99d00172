// The search provider timed as GNOME Shell asks it, over the session bus
// of DBUS_SESSION_BUS_ADDRESS: one GetInitialResultSet call after another,
// in this one process, so that no client's start-up is counted.
//   quillo-desktop-search-client cold    the first call, which starts the
//                                        provider by D-Bus activation
//   quillo-desktop-search-client warm N  N calls to a running provider
// Prints one line a call: milliseconds, the first id found.
#include "base/version.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool cold = arguments.value(1) == QLatin1String("cold");
    const int calls = cold ? 1 : arguments.value(2, QStringLiteral("100")).toInt();
    const QString name = QStringLiteral(QUILLO_APP_ID ".SearchProvider");
    QString path = QLatin1Char('/') + QStringLiteral(QUILLO_APP_ID);
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    path += QStringLiteral("/SearchProvider");

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 1;
    const QStringList queries{QStringLiteral("plph"), QStringLiteral("fenlei"),
                              QStringLiteral("get calendar")};
    for (int i = 0; i < calls; ++i) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            name, path, QStringLiteral("org.gnome.Shell.SearchProvider2"),
            QStringLiteral("GetInitialResultSet"));
        call << queries[i % queries.size()].split(QLatin1Char(' '));
        QElapsedTimer timer;
        timer.start();
        const QDBusMessage reply = bus.call(call, QDBus::Block, 10'000);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return 1;
        std::printf("%.3f %s\n", ms,
                    qPrintable(reply.arguments().value(0).toStringList().value(0)));
    }
    return 0;
}
