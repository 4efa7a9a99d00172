"""Where the program's windows put what the end-to-end tests, the benchmark
and the package check look for and click: sizes and points in pixels inside a
window's client area. The C++ layout tables are the truth; this is the little
of them seen from outside, written once."""

MAIN_SIZE = (790, 679)
NOTICE_SIZE = (380, 250)
BUTTON = 24  # the title bars' image buttons are square

# The main window's panel lies 8 pixels left of the window, so a control on
# it lies 8 pixels left of its place. The notice's controls lie 2 pixels in
# from their places: a 3-pixel frame, the panel 1 pixel up and left.
_MAIN_PANEL = (-8, 0)
_NOTICE_PANEL = (2, 2)


def _on(panel, left, top):
    return (panel[0] + left, panel[1] + top)


def centre(corner, size=(BUTTON, BUTTON)):
    """The middle of a control whose top-left corner is given."""
    return (corner[0] + size[0] // 2, corner[1] + size[1] // 2)


def centred(size, screen):
    """Where a window of that size opens, centred on the screen."""
    return ((screen[0] - size[0]) // 2, (screen[1] - size[1]) // 2)


MAIN_CLOSE_CORNER = _on(_MAIN_PANEL, 763, 13)
MAIN_CLOSE = centre(MAIN_CLOSE_CORNER)
MAIN_FEEDBACK = centre(_on(_MAIN_PANEL, 695, 13))
NOTICE_CLOSE = centre(_on(_NOTICE_PANEL, 347, 6))
NOTICE_UPDATE = centre(_on(_NOTICE_PANEL, 129, 177), (120, 32))
