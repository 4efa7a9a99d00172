// The join-us link's fallback, in a process of its own: quillo-open-html
// starts the default text/html application of the freedesktop MIME
// associations with one address. GIO and the libraries under it load only
// in that short-lived process, when the desktop could not open an address,
// and never at the program's start. No Qt here.
#pragma once

#include <string_view>

namespace quillo::platform {

// The helper's installed place, relative to the program's own folder, in
// the build tree as in an installation (companion_file.h).
inline constexpr std::string_view kHtmlHandlerHelperFromProgram = QUILLO_OPEN_HTML_FROM_BINDIR;

// Starts the handler, without a shell, with the percent-encoded http or
// https address as its one argument. False when there is none or it cannot
// start, or when the address is not a web address.
bool launchHtmlHandler(const char *encodedAddress);

} // namespace quillo::platform
