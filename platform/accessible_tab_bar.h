// What a screen reader hears of a tab bar: a page tab list whose tabs are
// called by their captions and described by their tooltips, the current one
// selected and, only while the bar itself has the focus, focused. (Qt's own
// marks the current tab focused wherever the focus is.) Installed once for
// every QTabBar of the program.
#pragma once

namespace quillo::platform {

void installAccessibleTabBar();

} // namespace quillo::platform
