# SPDX-License-Identifier: MIT
"""A private X server for end-to-end tests, and what a user does on it: find windows,
move and press the pointer, type, resize, close, and take screenshots.

Standard library only; the X tools come from scripts/install-deps.sh (xvfb, xdotool,
imagemagick, x11-utils, x11-xserver-utils)."""

import ctypes
import ctypes.util
import os
import re
import subprocess
import time


class TimeoutError_(AssertionError):
    pass


def wait_until(condition, timeout=20.0, what="the condition"):
    """Polls until condition() returns something true and returns it."""
    deadline = time.monotonic() + timeout
    delay = 0.02
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError_("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(delay)
        delay = min(delay * 1.5, 0.25)


class Image:
    """An RGB screenshot."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def region(self, left, top, right, bottom):
        """The pixels of [left, right) x [top, bottom), row by row."""
        return [self.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]


def parse_ppm(blob):
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", blob)
    if not match or match.group(3) != b"255":
        raise ValueError("not an 8-bit PPM picture")
    width, height = int(match.group(1)), int(match.group(2))
    data = blob[match.end():match.end() + width * height * 3]
    return Image(width, height, data)


def decode_picture(path):
    return parse_ppm(subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                                    capture_output=True).stdout)


def close_enough(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def mean_difference(pixels_a, pixels_b):
    total = sum(abs(p - q) for a, b in zip(pixels_a, pixels_b) for p, q in zip(a, b))
    return total / (3 * max(1, len(pixels_a)))


class XSession:
    """Xvfb on a free display, removed on exit."""

    def __init__(self, width=1600, height=1200):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("SDL_VIDEODRIVER", None)
        self._xlib = None

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- tools ---
    def run(self, *args, check=True):
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def set_resources(self, text):
        """Replaces the server's resource database (what xrdb sets, such as Xft.dpi)."""
        result = subprocess.run(["xrdb", "-load", "-"], input=text, env=self.env, capture_output=True, text=True,
                                timeout=30)
        if result.returncode != 0:
            raise RuntimeError("xrdb failed: %s" % result.stderr.strip())

    def start(self, program, cwd, extra_env=None):
        env = dict(self.env, **(extra_env or {}))
        return subprocess.Popen([program], cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)

    def windows_named(self, title):
        """Mapped top-level windows whose title is exactly `title`."""
        out = self.run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title), check=False)
        return [int(w) for w in out.split()]

    def wait_for_window(self, title, timeout=30.0):
        return wait_until(lambda: self.windows_named(title), timeout, "a window titled %r" % title)[0]

    def tree_windows(self):
        """(id, title) of every named window in the tree, as xwininfo -root -tree lists them.
        Unlike xdotool's search, this also finds windows titled in UTF-8 only."""
        out = self.run("xwininfo", "-root", "-tree")
        return [(int(wid, 16), title) for wid, title in re.findall(r'^\s+(0x[0-9a-f]+) "([^"]*)"', out, re.M)]

    def tree_titles(self):
        return [title for _, title in self.tree_windows()]

    def wait_for_tree_window(self, title, timeout=30.0):
        return wait_until(lambda: [w for w, t in self.tree_windows() if t == title], timeout,
                          "a window titled %r in the window tree" % title)[0]

    def geometry(self, window):
        out = self.run("xwininfo", "-id", str(window))
        values = {key: int(value) for key, value in re.findall(
            r"(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)", out)}
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])

    def title(self, window):
        return self.run("xdotool", "getwindowname", str(window)).strip()

    def screenshot(self, window, shrink=1):
        """The window's pixels; with shrink n each n x n block averaged into one pixel."""
        blob = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, check=True, timeout=30).stdout
        if shrink != 1:
            blob = subprocess.run(["convert", "ppm:-", "-scale", "%d%%" % (100 // shrink), "ppm:-"], input=blob,
                                  capture_output=True, check=True, timeout=30).stdout
        return parse_ppm(blob)

    def move(self, window, x, y):
        self.run("xdotool", "mousemove", "--window", str(window), "--sync", str(x), str(y))

    def press(self):
        self.run("xdotool", "mousedown", "1")

    def release(self):
        self.run("xdotool", "mouseup", "1")

    def click(self, window, x, y):
        self.move(window, x, y)
        self.run("xdotool", "click", "1")

    def keys(self, *names):
        self.run("xdotool", "key", *names)

    def resize(self, window, width, height):
        self.run("xdotool", "windowsize", str(window), str(width), str(height))

    # --- a close request as a window manager sends it ---
    def request_close(self, window):
        xlib = self._load_xlib()
        display = xlib.XOpenDisplay(self.display.encode())
        if not display:
            raise RuntimeError("cannot open display " + self.display)
        try:
            protocols = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
            delete = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
            event = _XClientMessageEvent()
            event.type = 33  # ClientMessage
            event.window = window
            event.message_type = protocols
            event.format = 32
            event.data[0] = delete
            event.data[1] = 0  # CurrentTime
            xlib.XSendEvent(display, window, False, 0, ctypes.byref(event))
            xlib.XFlush(display)
        finally:
            xlib.XCloseDisplay(display)

    def _load_xlib(self):
        if self._xlib is None:
            xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
            xlib.XOpenDisplay.restype = ctypes.c_void_p
            xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
            xlib.XInternAtom.restype = ctypes.c_ulong
            xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
            xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                        ctypes.c_void_p]
            xlib.XFlush.argtypes = [ctypes.c_void_p]
            xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
            self._xlib = xlib
        return self._xlib


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]  # an XEvent is 24 longs
