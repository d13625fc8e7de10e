#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""An assistive client in a process of its own: finds the frame TITLE on the
accessibility bus and prints its tree as lumento-view --accessibility-tree does (role,
name, states, bounds in screen coordinates). With `click NAME STATE VALUE` it then
clicks the first button named NAME, prints each state change it hears for that button
as `event NAME STATE VALUE` until it hears that one, and prints the tree again.

With `watch` it prints `ready` once it listens, then each child added to the frame as
`added ROLE NAME` until one is, and prints the tree again.

  atspi_tree_client.py TITLE [click NAME STATE VALUE | watch]"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Lumento's states, in the order its tree text lists them, by their AT-SPI names.
STATES = [("enabled", "enabled"), ("visible", "visible"), ("showing", "showing"), ("focusable", "focusable"),
          ("focused", "focused"), ("pressed", "pressed"), ("checkable", "checkable"), ("checked", "checked"),
          ("armed", "armed"), ("is-default", "default")]


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, what, timeout=20.0):
    deadline = time.monotonic() + timeout
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            sys.exit("timed out waiting for " + what)
        time.sleep(0.02)


def find_frame(title):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        for child in range(application.get_child_count() if application else 0):
            frame = application.get_child_at_index(child)
            if frame is not None and frame.get_name() == title:
                return frame
    return None


def quoted(name):
    return '"%s"' % name.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")


def print_tree(accessible, depth=0):
    accessible.clear_cache()
    nicks = {state.value_nick for state in accessible.get_state_set().get_states()}
    states = " ".join(ours for theirs, ours in STATES if theirs in nicks)
    extents = accessible.get_extents(Atspi.CoordType.SCREEN)
    print("%s%s %s [%s] %d,%d %dx%d" % ("  " * depth, accessible.get_role_name(), quoted(accessible.get_name()),
                                        states, extents.x, extents.y, extents.width, extents.height))
    for index in range(accessible.get_child_count()):
        print_tree(accessible.get_child_at_index(index), depth + 1)


def find_named(accessible, name):
    if accessible.get_name() == name and accessible.get_n_actions() > 0:
        return accessible
    for index in range(accessible.get_child_count()):
        found = find_named(accessible.get_child_at_index(index), name)
        if found is not None:
            return found
    return None


def watch(frame):
    added = []

    def on_event(event):
        if event.source == frame and event.type.endswith(":add"):
            child = event.any_data
            added.append(child)
            print("added %s %s" % (child.get_role_name(), quoted(child.get_name())))

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:children-changed")
    print("ready", flush=True)
    wait_for(lambda: added, "a child added")
    listener.deregister("object:children-changed")
    print_tree(frame)
    return 0


def main():
    if (len(sys.argv) not in (2, 3, 6) or (len(sys.argv) == 6 and sys.argv[2] != "click")
            or (len(sys.argv) == 3 and sys.argv[2] != "watch")):
        sys.exit(__doc__)
    frame = wait_for(lambda: find_frame(sys.argv[1]), "the frame " + sys.argv[1])
    print_tree(frame)
    if len(sys.argv) == 2:
        return 0
    if sys.argv[2] == "watch":
        return watch(frame)
    name, until = sys.argv[3], (sys.argv[4], int(sys.argv[5]))
    button = find_named(frame, name)
    if button is None:
        sys.exit("no button named " + name)
    heard = []

    def on_event(event):
        if event.source.get_name() == name:
            kind = event.type.split(":")[-1]
            heard.append((kind, event.detail1))
            print("event %s %s %d" % (name, kind, event.detail1))

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed")
    button.do_action(0)
    wait_for(lambda: until in heard, "%s %s %d" % (name, *until))
    listener.deregister("object:state-changed")
    print_tree(frame)
    return 0


if __name__ == "__main__":
    sys.exit(main())
