/*
 * Sets and reads X11 window properties directly over Qt's own xcb connection. x11Connection()
 * yields that connection only on the xcb platform. Each public function returns without effect, or
 * with an empty result, when there is no connection or the widget has no native window yet. atom()
 * interns the property names used, and each property change is flushed at once rather than waiting
 * for Qt's next flush.
 */
#include "platform/x11_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace quillo::platform {

namespace {

xcb_connection_t *x11Connection()
{
    // On any other platform there is no X connection to use.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    // only_if_exists is false, so the server creates the atom if no client has named it yet.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t *const reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // A failed round trip yields XCB_ATOM_NONE, which callers take as the property being
    // unavailable.
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t value = reply->atom;
    // xcb replies are malloc'd and owned by the caller.
    std::free(reply);
    return value;
}

} // namespace

void clearWindowName(QWidget *window)
{
    xcb_connection_t *const connection = x11Connection();
    if (!connection || !window->internalWinId())
        return;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    // Zero elements in REPLACE mode leaves WM_NAME present but empty, overwriting the name Qt put
    // there.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    // The UTF-8 name is cleared only when both atoms could be interned.
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    xcb_flush(connection);
}

void allowOnlyClosing(QWidget *window)
{
    xcb_connection_t *const connection = x11Connection();
    if (!connection || !window->internalWinId())
        return;
    const xcb_atom_t motifHints = atom(connection, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE)
        return;
    // flags (functions and decorations given), functions, decorations,
    // input mode, status.
    constexpr std::uint32_t kFunctionsAndDecorations = 1u | 2u;
    // Only the close function is granted, and the decorations field of 0 asks for no decorations.
    constexpr std::uint32_t kFunctionClose = 1u << 5;
    const std::array<std::uint32_t, 5> hints{kFunctionsAndDecorations, kFunctionClose, 0, 0, 0};
    // The property's type is the _MOTIF_WM_HINTS atom itself, in 32-bit format with five elements.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->internalWinId()), motifHints, motifHints,
                        32, static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

std::optional<QPoint> x11WindowPlace(const QWidget *window)
{
    xcb_connection_t *const connection = x11Connection();
    if (!connection || !window->internalWinId())
        return std::nullopt;
    // The first screen's root window serves as the coordinate origin.
    const xcb_screen_t *const screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    // Translating the window's own (0,0) into root coordinates is a blocking round trip that
    // returns where the server has the window now.
    const xcb_translate_coordinates_cookie_t cookie = xcb_translate_coordinates(
        connection, static_cast<xcb_window_t>(window->internalWinId()), screen->root, 0, 0);
    xcb_translate_coordinates_reply_t *const reply =
        xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint place(reply->dst_x, reply->dst_y);
    std::free(reply);
    return place;
}

} // namespace quillo::platform
