#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""lumento-view FORM in a real window on a private X server: it shows what its own
offscreen snapshot shows, a hover through the real pointer changes the control as
--hover does, --press shows the control pressed in the window too, --hover holds when
the window maps under the resting pointer and when the pointer leaves, until the
pointer moves in the window, and closing the window ends it with exit status 0.

    view_window.py VIEW_PROGRAM FORM_FILE"""

import contextlib
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import XSession, close_enough, decode_picture, wait_until  # noqa: E402

TITLE = "Sample form"
CLIENT = (200, 80)
GO = (20, 20, 121, 33)  # the button's rectangle on the form
TOLERANCE = 2  # the screen has 24-bit colour; the form is opaque


def snapshot(viewer, form, folder, name, *options):
    path = os.path.join(folder, name)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    subprocess.run([viewer, "--snapshot", path, *options, form], check=True, env=env, timeout=60)
    return decode_picture(path)


def mismatches(screen, origin, picture, rect=None):
    ox, oy = origin
    left, top, width, height = rect or (0, 0, picture.width, picture.height)
    return [(x, y) for y in range(top, top + height) for x in range(left, left + width)
            if not close_enough(screen.pixel(ox + x, oy + y), picture.pixel(x, y), TOLERANCE)]


@contextlib.contextmanager
def viewer_window(x, viewer, *arguments):
    """Starts the viewer in a window; yields the window and the process; the window is
    closed as a user closes it, and the process must then end with status 0."""
    process = subprocess.Popen([viewer, *arguments], env=x.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
    try:
        window = x.wait_for_window(TITLE)
        yield window
        x.request_close(window)
        status = process.wait(timeout=20)
        _, errors = process.communicate()
        assert status == 0, "exit status %d after closing: %s" % (status, errors)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def check_hovered(x, window, hovered, when):
    wrong = mismatches(x.screenshot(window), (0, 0), hovered)
    assert not wrong, "Go is no longer shown hovered %s (%d pixels differ)" % (when, len(wrong))


def main(viewer, form):
    folder = tempfile.mkdtemp()
    plain = snapshot(viewer, form, folder, "plain.png")
    hovered = snapshot(viewer, form, folder, "hover.png", "--hover", "Go")
    pressed = snapshot(viewer, form, folder, "press.png", "--press", "Go")
    with XSession() as x:
        x.run("xdotool", "mousemove", "1500", "1100")  # well away from where the window appears
        with viewer_window(x, viewer, "--press", "Go", form) as window:
            wait_until(lambda: not mismatches(x.screenshot(window), (0, 0), pressed),
                       what="the window to show Go pressed, as the --press snapshot does")
            left, top = x.geometry(window)[:2]

        # The pointer rests inside where the window appears, off the button.
        rest = (left + CLIENT[0] - 10, top + CLIENT[1] - 10)
        x.run("xdotool", "mousemove", "--sync", str(rest[0]), str(rest[1]))
        with viewer_window(x, viewer, "--hover", "Go", form) as window:
            wait_until(lambda: not mismatches(x.screenshot(window), (0, 0), hovered),
                       what="the window to show Go hovered, as the --hover snapshot does")
            time.sleep(0.5)
            check_hovered(x, window, hovered, "after the window mapped under the pointer")
            x.run("xdotool", "mousemove", "--sync", "1500", "1100")
            time.sleep(0.5)
            check_hovered(x, window, hovered, "after the pointer left the window")
            x.move(window, CLIENT[0] - 30, CLIENT[1] - 15)  # elsewhere than where it rested
            wait_until(lambda: not mismatches(x.screenshot(window), (0, 0), plain),
                       what="the real pointer to take over once it moves in the window")

        with viewer_window(x, viewer, form) as window:
            wait_until(lambda: x.geometry(window)[2:] == CLIENT, what="the client size %r" % (CLIENT,))
            wait_until(lambda: not mismatches(x.screenshot(window), (0, 0), plain),
                       what="the window to show what the snapshot shows")
            x.move(window, GO[0] + GO[2] // 2, GO[1] + GO[3] // 2)
            wait_until(lambda: not mismatches(x.screenshot(window), (0, 0), hovered, GO),
                       what="the hovered button to look as --hover shows it")
    print("lumento-view window: ok")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
