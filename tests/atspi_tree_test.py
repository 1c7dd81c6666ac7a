"""Walks the running Hueloom window through the desktop's accessibility bus (AT-SPI), as a screen
reader such as Orca sees it, and checks what a reader would speak: every focusable control that
shows has a name that is not its value, the swatches name their gradient and color and follow a
color typed into their code field, the contrast line is announced when it changes, the code
panel's texts are named after their tabs, the top menus have Alt keys, and nothing of the button
page, whose tab is never offered, is in the tree.

With --layout it checks the window's layout instead, as the bus reports it: the window lies on
the screen, and no control's box crosses the status bar's or another control's.

Usage: atspi_tree_test.py [--layout]   (with the main window holding the X input focus, for
xdotool's keys)
Exits 1 with the list of offending controls."""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

faults = []


def fail_now(message):
    print("atspi_tree_test: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets events from the bus arrive for about `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        pump(0.1)
    return condition()


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Hueloom" and app.childCount > 0:
            return app
    return None


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def has(node, state):
    return node.getState().contains(state)


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def value_of(node):
    """What the control holds, as a reader speaks it besides the name."""
    shown = text_of(node)
    if shown:
        return shown
    try:
        value = node.queryValue().currentValue
        return "%g" % value
    except NotImplementedError:
        return ""


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def by_name(app, name):
    return [n for n in walk(app) if n.name == name]


def one_by_name(app, name):
    found = by_name(app, name)
    if len(found) != 1:
        fail_now("expected one control named %r, found %d" % (name, len(found)))
    return found[0]


def check_names(app, least=25):
    checked = 0
    for node in walk(app):
        if not (has(node, pyatspi.STATE_SHOWING) and has(node, pyatspi.STATE_FOCUSABLE)):
            continue
        role = node.getRole()
        if role in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU_ITEM):
            continue  # their caption is what they are
        checked += 1
        name = node.name.strip()
        value = value_of(node).strip()
        if not name:
            faults.append("%s has no name" % describe(node))
        elif value and name == value:
            faults.append("%s is named by its value" % describe(node))
        elif role == pyatspi.ROLE_COMBO_BOX:
            items = [n.name for n in walk(node) if n.getRole() == pyatspi.ROLE_LIST_ITEM]
            if name in items:
                faults.append("%s is named by one of its items" % describe(node))
            elif value not in items:
                faults.append("%s shows %r, none of its items, as its value" % (describe(node),
                                                                                value))
    if checked < least:
        faults.append("only %d focusable controls show; the walk missed the page" % checked)


SWATCH = re.compile(r"^(Primary|Secondary) (start|end) color, #[0-9A-F]{6}$")


def check_swatches(app):
    swatches = sorted(n.name for n in walk(app)
                      if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and SWATCH.match(n.name))
    expected = ["Primary end color, #8B8B8B", "Primary start color, #404040",
                "Secondary end color, #CACACA", "Secondary start color, #5B5B5B"]
    if swatches != expected:
        faults.append("the swatches are named %s, not %s" % (swatches, expected))


def type_into(field, text):
    """Focuses the field through the bus and types `text` over its text, then Enter, as a person
    does (a text set through the bus counts as no edit, as a program's own setText)."""
    field.queryComponent().grabFocus()
    if not wait_for(lambda: has(field, pyatspi.STATE_FOCUSED), 5):
        faults.append("%s takes no focus" % describe(field))
        return
    subprocess.run(["xdotool", "key", "ctrl+a", "BackSpace"], check=True)
    subprocess.run(["xdotool", "type", text], check=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)


def check_swatch_follows_color(app):
    field = one_by_name(app, "Primary start color code")
    type_into(field, "#12ab9f")
    if not wait_for(lambda: by_name(app, "Primary start color, #12AB9F"), 5):
        names = [n.name for n in walk(app) if n.name.startswith("Primary start color,")]
        faults.append("after #12ab9f and Enter in the code field the swatch is named %s" % names)


def check_contrast_line_announced(app):
    renamed = []

    def on_rename(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_LABEL:
            renamed.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_rename, "object:property-change:accessible-name")
    subprocess.run(["xdotool", "key", "ctrl+t"], check=True)  # Text Contrast
    field = wait_for(lambda: [n for n in by_name(app, "Text color code")
                              if has(n, pyatspi.STATE_SHOWING)], 5)
    if not field:
        faults.append("View > Text Contrast shows no \"Text color code\" field")
        return
    pump(0.5)
    renamed.clear()
    type_into(field[0], "#FFFFFF")
    announced = wait_for(lambda: [n for n in renamed if n.startswith("Lowest contrast ")], 5)
    if not announced:
        faults.append("the contrast line announced no new text after a new text color "
                      "(label names announced: %s)" % renamed)
    pyatspi.Registry.deregisterEventListener(on_rename, "object:property-change:accessible-name")
    if not by_name(app, "Text color, #FFFFFF"):
        faults.append("the text color swatch does not name #FFFFFF")


CODE_TABS = ["Modern CSS", "CSS", "Color Codes", "Design Tokens"]


def check_code_panel_names(app):
    """View > Code Panel (Ctrl+K): each tab's text is named after its tab."""
    subprocess.run(["xdotool", "key", "ctrl+k"], check=True)
    texts = lambda: sorted(n.name for n in walk(app)
                           if n.getRole() == pyatspi.ROLE_TEXT and n.name in CODE_TABS)
    if not wait_for(lambda: texts() == sorted(CODE_TABS), 5):
        faults.append("the code panel's texts are named %s, not after their tabs %s"
                      % (texts(), CODE_TABS))
    check_names(app)  # the panel's controls too, now that it shows
    subprocess.run(["xdotool", "key", "ctrl+k"], check=True)


def check_menu_keys(app):
    bars = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_MENU_BAR]
    if not bars:
        faults.append("no menu bar")
        return
    expected = {"File": "Alt+F", "Edit": "Alt+E", "View": "Alt+V", "Tools": "Alt+L",
                "Help": "Alt+H"}
    found = {}
    for i in range(bars[0].childCount):
        menu = bars[0].getChildAtIndex(i)
        action = menu.queryAction()
        found[menu.name] = [action.getKeyBinding(k) for k in range(action.nActions)]
    for menu, key in expected.items():
        # A key's letter is reported in the caption's case ("Too&ls" gives "Alt+l").
        if key.lower() not in [k.lower() for k in found.get(menu, [])]:
            faults.append("menu %r has keys %s, not %s" % (menu, found.get(menu), key))


def check_stop_rows(app):
    """Each part's stop editor and the controls of its selected stop are named for the part; the
    "Hint after" box is a combo box that shows the hint after the first stop: none."""
    for part in ("Primary", "Secondary"):
        for name in (part + " stops", part + " stop position",
                     part + " selected stop color code"):
            if len(by_name(app, name)) != 1:
                faults.append("no one control is named %r" % name)
        boxes = by_name(app, part + " hint after the selected stop")
        if len(boxes) != 1 or boxes[0].getRole() != pyatspi.ROLE_COMBO_BOX:
            faults.append("%s: %s, not one combo box" % (part + " hint after the selected stop",
                                                         [describe(b) for b in boxes]))
        elif value_of(boxes[0]) != "None":
            faults.append("%s shows %r, not 'None'" % (describe(boxes[0]), value_of(boxes[0])))


# What the "Gradient" page's controls are named, one control each.
GRADIENT_PAGE = ["Kind", "Angle", "Angle dial", "Linear direction", "Shape", "Extent",
                 "Radius X", "Radius Y", "Center X", "Center Y", "Gradient stops",
                 "Selected stop position", "Selected stop color code",
                 "Gradient hint after the selected stop", "Color space", "Hue", "Canvas size",
                 "Canvas width", "Canvas height", "Gradient text color code",
                 "Gradient preview", "Preview size"]


def show_gradient_page(app):
    """Chooses the "Gradient" tab; false, with the fault, when it never shows."""
    tabs = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_PAGE_TAB and n.name == "Gradient"]
    if len(tabs) != 1:
        faults.append("no one tab is named 'Gradient'")
        return False
    tabs[0].queryAction().doAction(0)
    showing = lambda: [n for n in by_name(app, "Gradient stops") if has(n, pyatspi.STATE_SHOWING)]
    if not wait_for(showing, 10):
        faults.append("the 'Gradient' page never showed")
        return False
    pump(0.5)  # the page lays itself out once shown
    return True


def check_gradient_page(app):
    """Once its tab is chosen, every control of the "Gradient" page that shows is named, and the
    named ones are there once each."""
    if not show_gradient_page(app):
        return
    check_names(app, least=20)
    for name in GRADIENT_PAGE:
        if len(by_name(app, name)) != 1:
            faults.append("no one control is named %r" % name)


# Captions that only the button page has.
BUTTON_PAGE = ["Web 2.0 Gradient Button", "Preview Window", "Update | Reload",
               "Viewport Background", "Round Rectangle", "Button Width:", "Button Height:",
               "Button Fill Style:", "Button Border:", "Size in px:"]


def check_hidden_page(app):
    names = {n.name for n in walk(app)}
    for caption in BUTTON_PAGE:
        if caption in names:
            faults.append("the hidden button page's %r is in the tree" % caption)


def box(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (extents.x, extents.y, extents.width, extents.height)


def crosses(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def inside(inner, outer):
    ix, iy, iw, ih = inner
    ox, oy, ow, oh = outer
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


def clipped(place, outer):
    """What of `place` shows within `outer`; None when nothing does."""
    x, y = max(place[0], outer[0]), max(place[1], outer[1])
    right = min(place[0] + place[2], outer[0] + outer[2])
    bottom = min(place[1] + place[3], outer[1] + outer[3])
    return (x, y, right - x, bottom - y) if right > x and bottom > y else None


def ancestors(node):
    found = []
    parent = node.parent
    while parent is not None and len(found) < 40:
        found.append(parent)
        parent = parent.parent
    return found


def check_layout(app, screen, least=25):
    frames = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_FRAME and
              n.name.endswith("CSS3 Gradients")]
    if not frames:
        fail_now("no window \"CSS3 Gradients\" on the bus")
    window = box(frames[0])
    if not inside(window, screen):
        faults.append("the window %s reaches beyond the screen %s" % (window, screen))
    bars = [n for n in walk(frames[0]) if n.getRole() == pyatspi.ROLE_STATUS_BAR]
    controls = []
    for node in walk(frames[0]):
        if not (has(node, pyatspi.STATE_SHOWING) and has(node, pyatspi.STATE_FOCUSABLE)):
            continue
        if node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_PAGE_TAB,
                              pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU):
            continue
        # A control in a panel that scrolls shows only within the panel's view, and comes into
        # it with the focus: what counts is the part that shows.
        place = box(node)
        for parent in ancestors(node):
            if place is not None and parent is not frames[0] and parent.getRole() not in (
                    pyatspi.ROLE_APPLICATION,):
                place = clipped(place, box(parent))
        if place is not None:
            controls.append((node, place))
    if len(controls) < least:
        faults.append("only %d focusable controls show; the walk missed the page" % len(controls))
    for node, place in controls:
        if not inside(place, window):
            faults.append("%s at %s is cut by the window's edge %s" % (describe(node), place,
                                                                       window))
        for bar in bars:
            if crosses(place, box(bar)):
                faults.append("%s at %s lies under the status bar %s" % (describe(node), place,
                                                                         box(bar)))
    for i, (node, place) in enumerate(controls):
        for other, other_place in controls[i + 1:]:
            if crosses(place, other_place) and other not in ancestors(node) and \
                    node not in ancestors(other):
                faults.append("%s at %s overlaps %s at %s" % (describe(node), place,
                                                              describe(other), other_place))


def main():
    app = wait_for(find_application, 20)
    if app is None:
        fail_now("no application \"Hueloom\" on the accessibility bus")
    if not wait_for(lambda: by_name(app, "Primary start color code"), 10):
        fail_now("the window's controls never showed on the accessibility bus")
    if "--layout" in sys.argv:
        pump(1)  # the window may still grow once shown
        screen = tuple(int(v) for v in sys.argv[sys.argv.index("--layout") + 1:][:4])
        check_layout(app, screen)
        if show_gradient_page(app):  # the same for the "Gradient" page
            check_layout(app, screen, least=20)
        report()
        return
    check_names(app)
    check_swatches(app)
    check_stop_rows(app)
    check_menu_keys(app)
    check_hidden_page(app)
    check_code_panel_names(app)
    check_swatch_follows_color(app)
    check_contrast_line_announced(app)
    check_gradient_page(app)  # last: it leaves the other tab shown
    report()


def report():
    if faults:
        print("atspi_tree_test: %d fault(s):" % len(faults), file=sys.stderr)
        for fault in faults:
            print("  " + fault, file=sys.stderr)
        sys.exit(1)
    print("atspi_tree_test: all checks passed")


main()
