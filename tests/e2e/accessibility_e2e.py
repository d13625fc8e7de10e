#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a screen reader sees of the demo, end to end: a private X server, the AT-SPI
registry on the private session bus this runs in, the demo and lumento-view in windows,
and this process as the assistive client, reading the tree through libatspi.

  tests/support/with-accessibility-bus.sh python3 accessibility_e2e.py DEMO DEMO_FOLDER LUMENTO_VIEW LAYOUT

The Python needs the Atspi bindings (python3-gi, gir1.2-atspi-2.0)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    sys.exit("%s has no Atspi bindings: run scripts/install-deps.sh (python3-gi, gir1.2-atspi-2.0)" % sys.executable)

from xsession import XSession, wait_until  # noqa: E402

DEMO_TITLE = "Lumento Web2Button Demo"
DIALOG_TITLE = "Accessible dialog"
CAPTIONS = ["Apple", "Bravo", "Charlie", "Dog", "Echo", "Freddie", "Golf", "Hotel"]
LINE = re.compile(r'^( *)(.+?) "(.*)" \[([^\]]*)\] (-?\d+),(-?\d+) (\d+)x(\d+)$')


def printed(error):
    """What a program printed, less the summary of LeakSanitizer's suppressions."""
    return re.sub(r"-+\nSuppressions used:\n.*?-+\n\n?", "", error, flags=re.S)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def pump(seconds=0.0):
    """Lets libatspi take in what the bus brought (events, cache updates)."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.01)


def states(accessible):
    accessible.clear_cache()
    return {state.value_nick for state in accessible.get_state_set().get_states()}


def walk(accessible, depth=0):
    yield depth, accessible
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield from walk(child, depth + 1)


def frame_named(title):
    """The frame of that title on the desktop, once its program has registered."""
    def find():
        pump()
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is None:
                continue
            for child in range(application.get_child_count()):
                frame = application.get_child_at_index(child)
                if frame is not None and frame.get_role() == Atspi.Role.FRAME and frame.get_name() == title:
                    return frame
        return None
    return wait_until(find, 30, "the frame '%s' on the accessibility bus" % title)


def offscreen_tree(view, layout, folder):
    """lumento-view's accessible tree of the layout: (depth, role, name, x, y, w, h) per line."""
    out = subprocess.run([view, "--accessibility-tree", layout], cwd=folder, check=True, capture_output=True,
                         text=True).stdout
    rows = []
    for text in out.splitlines():
        match = LINE.match(text)
        check(match, "unreadable tree line %r" % text)
        indent, role, name, _, x, y, w, h = match.groups()
        rows.append((len(indent) // 2, role, name, int(x), int(y), int(w), int(h)))
    return rows


def client_tree(frame):
    rows = []
    for depth, accessible in walk(frame):
        extents = accessible.get_extents(Atspi.CoordType.SCREEN)
        rows.append((depth, accessible.get_role_name(), accessible.get_name(), extents.x, extents.y, extents.width,
                     extents.height))
    return rows


class StateEvents:
    """The state-changed events the client receives."""

    def __init__(self):
        self.received = []
        self.listener = Atspi.EventListener.new(self._on_event)
        self.listener.register("object:state-changed")

    def _on_event(self, event):
        try:
            self.received.append((event.source.get_name(), event.type, event.detail1))
        except GLib.Error:
            pass

    def wait_for(self, name, kind, value):
        def seen():
            pump()
            return (name, "object:state-changed:" + kind, value) in self.received
        wait_until(seen, 20, "the event %s %s=%d" % (name, kind, value))

    def close(self):
        self.listener.deregister("object:state-changed")


def strip_buttons(frame, caption):
    """The toggle buttons named caption, top first."""
    found = [a for _, a in walk(frame) if a.get_role() == Atspi.Role.TOGGLE_BUTTON and a.get_name() == caption]
    return sorted(found, key=lambda a: (a.get_extents(Atspi.CoordType.SCREEN).y,
                                        a.get_extents(Atspi.CoordType.SCREEN).x))


def click(accessible):
    """Invokes "click"; the bridge answers before the action runs, so the answer says little."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)  # its successor is not in every libatspi
        name = accessible.get_action_name(0)
    check(accessible.get_n_actions() == 1 and name == "click",
          "%s offers no click action" % accessible.get_name())
    return accessible.do_action(0)


class Running:
    """A program under test, killed if the test leaves it running."""

    def __init__(self, process):
        self.process = process

    def __enter__(self):
        return self.process

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def check_demo(session, program, demo_folder, view, folder):
    with Running(session.start(program, folder)) as demo:
        check_demo_running(session, demo, demo_folder, view)


def check_demo_running(session, demo, demo_folder, view):
    window = session.wait_for_window(DEMO_TITLE)
    frame = frame_named(DEMO_TITLE)
    rows = client_tree(frame)
    by_role = {}
    for _, role, name, *_ in rows[1:]:
        by_role.setdefault(role, []).append(name)
    check(sorted(by_role.get("label", [])) == ["TWeb2Button", "TWeb2TabButton"],
          "labels: %s" % by_role.get("label"))
    check(sorted(by_role.get("push button", [])) == CAPTIONS, "push buttons: %s" % by_role.get("push button"))
    check(len(by_role.get("toggle button", [])) == 10, "toggle buttons: %s" % by_role.get("toggle button"))

    # Bounds: the offscreen tree moved to where the window's client area is.
    left, top, width, height = session.geometry(window)
    expected = [(d, role, name, x + left, y + top, w, h)
                for d, role, name, x, y, w, h in offscreen_tree(view, os.path.join(demo_folder, "TForm2.layout"),
                                                                demo_folder)]
    check(rows == expected, "the tree on the bus differs from the form's:\n%s\nexpected\n%s" % (rows, expected))
    check(rows[0][3:] == (left, top, width, height), "frame bounds %s, window %s" % (rows[0][3:], (left, top,
                                                                                               width, height)))

    events = StateEvents()
    information, contact = strip_buttons(frame, "Information")[0], strip_buttons(frame, "Contact")[0]
    check(click(information), "click on Information refused")
    events.wait_for("Information", "checked", 1)
    wait_until(lambda: "pressed" in states(information), 20, "Information pressed")
    check(click(contact), "click on Contact refused")
    events.wait_for("Contact", "pressed", 1)
    events.wait_for("Information", "pressed", 0)
    check({"pressed", "checked"} <= states(contact), "Contact: %s" % states(contact))
    check("pressed" not in states(information), "Information still pressed: %s" % states(information))
    events.close()

    session.request_close(window)
    status = demo.wait(timeout=60)
    error = demo.stderr.read()
    check(status == 0 and printed(error) == "", "the demo ended with %s: %r" % (status, error))


def check_dialog(session, view, layout, folder):
    with Running(subprocess.Popen([view, layout], cwd=folder, env=session.env, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True)) as dialog:
        check_dialog_running(session, dialog)


def check_dialog_running(session, dialog):
    window = session.wait_for_window(DIALOG_TITLE)
    frame = frame_named(DIALOG_TITLE)
    children = {a.get_name(): a for _, a in walk(frame)}
    check("Later" not in children, "a hidden button is on the bus")
    send, ok, note = children.get("Send"), children.get("OK"), children.get("Nothing is sent yet")
    check(send is not None and ok is not None and note is not None, "missing objects: %s" % sorted(children))
    check(note.get_parent() == frame and note.get_role() == Atspi.Role.LABEL, "the label is not the frame's child")
    check(not {"enabled", "sensitive"} & states(send), "the disabled button says %s" % states(send))
    events = StateEvents()
    remember = children.get("Remember")
    click(send)
    click(remember)
    events.wait_for("Remember", "checked", 1)
    check(not [e for e in events.received if e[0] == "Send"], "the disabled button changed: %s" % events.received)
    events.close()
    check({"enabled", "sensitive", "is-default"} <= states(ok), "OK: %s" % states(ok))
    session.request_close(window)
    status = dialog.wait(timeout=60)
    error = dialog.stderr.read()
    check(status == 0 and printed(error) == "", "lumento-view ended with %s: %r" % (status, error))


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, demo_folder, view, layout = (os.path.abspath(a) for a in sys.argv[1:])
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no session bus: run this under tests/support/with-accessibility-bus.sh", file=sys.stderr)
        return 1
    started = time.monotonic()
    # Asking for the desktop starts the bus launcher and the registry on this session.
    Atspi.get_desktop(0).get_child_count()
    with XSession() as session, tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(demo_folder, "chilipepper2.jpg"), folder)
        try:
            check_demo(session, program, demo_folder, view, folder)
            check_dialog(session, view, layout, folder)
        except AssertionError as failure:
            print("FAILED: %s" % failure, file=sys.stderr)
            return 1
    print("passed in %.1f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
