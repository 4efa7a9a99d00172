#include "platform/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <optional>

namespace quillo::platform {

namespace {

// An http or https address with a host, or nothing: no file, script or
// other scheme reaches a handler from here.
std::optional<QUrl> webAddress(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, ObjectUnref>;

// Takes addresses (%u or %U), so it will not start without one, and is not
// deleted: GIO's lookup by name returns entries marked Hidden too.
bool isUsable(GAppInfo *handler)
{
    return g_app_info_supports_uris(handler)
           && !(G_IS_DESKTOP_APP_INFO(handler)
                && g_desktop_app_info_get_is_hidden(G_DESKTOP_APP_INFO(handler)));
}

// GIO reads the desktop entries as the freedesktop rules say: defaults and
// removed associations, TryExec, the Exec line's quoting and field codes.
// The default comes first; when it is not usable, the first usable entry
// that declares text/html.
AppInfo htmlHandler()
{
    AppInfo handler(g_app_info_get_default_for_type("text/html", TRUE));
    if (handler && isUsable(handler.get()))
        return handler;
    handler.reset();
    GList *const declared = g_app_info_get_recommended_for_type("text/html");
    for (GList *entry = declared; entry && !handler; entry = entry->next) {
        if (isUsable(G_APP_INFO(entry->data)))
            handler.reset(G_APP_INFO(g_object_ref(entry->data)));
    }
    g_list_free_full(declared, g_object_unref);
    return handler;
}

} // namespace

bool openWithDesktop(const QString &address)
{
    const std::optional<QUrl> url = webAddress(address);
    return url && QDesktopServices::openUrl(*url);
}

bool openWithHtmlHandler(const QString &address)
{
    const std::optional<QUrl> url = webAddress(address);
    if (!url)
        return false;
    const AppInfo handler = htmlHandler();
    if (!handler)
        return false;
    // Percent-encoded, the address holds no blank or quote that the Exec
    // line's own quoting could take apart.
    QByteArray encoded = url->toEncoded();
    GList uris{encoded.data(), nullptr, nullptr};
    GError *error = nullptr;
    const bool launched = g_app_info_launch_uris(handler.get(), &uris, nullptr, &error);
    g_clear_error(&error);
    return launched;
}

} // namespace quillo::platform
