#include "platform/html_handler.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace quillo::platform {

namespace {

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

bool launchHtmlHandler(const char *encodedAddress)
{
    // The program checked the address; this process takes no other word
    // for it than the scheme.
    const std::string_view address(encodedAddress);
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        return false;
    const AppInfo handler = htmlHandler();
    if (!handler)
        return false;
    GList uris{const_cast<char *>(encodedAddress), nullptr, nullptr};
    GError *error = nullptr;
    const bool launched = g_app_info_launch_uris(handler.get(), &uris, nullptr, &error);
    g_clear_error(&error);
    return launched;
}

} // namespace quillo::platform
