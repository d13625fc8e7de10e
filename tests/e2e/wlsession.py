# SPDX-License-Identifier: MIT
"""A private Wayland compositor for end-to-end tests: weston with its X11 back end, nested
in a private X server, so that the pointer is driven with xdotool and the compositor's
output is read with ImageMagick's import, as on the plain X11 session.

The compositor runs desktop-shell on a solid background, without panel or animations;
clients find it through WAYLAND_DISPLAY in a runtime folder of its own and have no
DISPLAY. Client-side title bars come from libdecor's cairo plugin. All tools come from
scripts/install-deps.sh (weston, libdecor-0-plugin-1-cairo and the X tools)."""

import os
import shutil
import subprocess
import tempfile

from xsession import XSession, wait_until

BACKGROUND = (0x20, 0x40, 0x80)

CONFIG = """\
[core]
idle-time=0

[shell]
background-color=0xff%02x%02x%02x
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
""" % BACKGROUND


class CompositorError(AssertionError):
    pass


class WaylandSession:
    """weston on an output of `width` x `height` units at an integer `scale`; its X window,
    and so every screenshot and pointer position, is in device pixels."""

    def __init__(self, scale=1, width=800, height=600):
        if shutil.which("weston") is None:
            raise CompositorError("weston is not installed: run scripts/install-deps.sh")
        self.scale, self.width, self.height = scale, width, height
        # The X screen has room beside the compositor's window for the pointer: weston
        # follows the pointer only after it has seen it enter its window.
        self.x = XSession(width * scale + 64, height * scale + 64)
        self.x.run("xdotool", "mousemove", str(width * scale + 32), str(height * scale + 32))
        self.folder = tempfile.mkdtemp(prefix="lumento-wayland-")
        os.chmod(self.folder, 0o700)  # Wayland clients refuse a runtime folder others can enter
        self.runtime = os.path.join(self.folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        config = os.path.join(self.folder, "weston.ini")
        with open(config, "w") as out:
            out.write(CONFIG)
        self.log_path = os.path.join(self.folder, "weston.log")
        self.socket = "lumento-test"
        self.compositor = None
        try:
            with open(self.log_path, "w") as log:
                self.compositor = subprocess.Popen(
                    ["weston", "--config=" + config, "--backend=x11-backend.so", "--use-pixman",
                     "--socket=" + self.socket, "--width=%d" % width, "--height=%d" % height,
                     "--scale=%d" % scale],
                    env=dict(self.x.env, XDG_RUNTIME_DIR=self.runtime), stdout=log, stderr=subprocess.STDOUT)
            self.output = self._wait_for_output()
        except BaseException:
            self.close()
            raise
        self.env = dict(os.environ, WAYLAND_DISPLAY=self.socket, XDG_RUNTIME_DIR=self.runtime,
                        SDL_VIDEODRIVER="wayland")
        self.env.pop("DISPLAY", None)

    def _wait_for_output(self):
        """The compositor's output window once the shell has drawn the background."""
        def ready():
            if self.compositor.poll() is not None:
                raise CompositorError("weston ended with status %d before it was ready:\n%s"
                                      % (self.compositor.returncode, self.log_tail()))
            if not os.path.exists(os.path.join(self.runtime, self.socket)):
                return None
            windows = [w for w, title in self.x.tree_windows() if title == "Weston Compositor - screen0"]
            if not windows:
                return None
            image = self.x.screenshot(windows[0])
            # The pointer starts in the middle or at the top left; three corners and the
            # middle of the left edge show the background.
            corners = [image.pixel(image.width - 3, 2), image.pixel(2, image.height - 3),
                       image.pixel(image.width - 3, image.height - 3), image.pixel(2, image.height // 2)]
            return windows[0] if all(pixel == BACKGROUND for pixel in corners) else None
        try:
            return wait_until(ready, 30, "weston's output with its background")
        except AssertionError as failure:
            windows = self.x.tree_windows()
            raise CompositorError("%s\nX windows: %s\n%s%s" % (failure, windows, self.save_evidence(), self.log_tail())) from None

    def save_evidence(self, name="wayland-e2e-last-output.png"):
        """Saves a screenshot of the output in the working folder; says where, or why not."""
        windows = [w for w, title in self.x.tree_windows() if title == "Weston Compositor - screen0"]
        if not windows:
            return "(no output window to take a screenshot of)\n"
        path = os.path.abspath(name)
        result = subprocess.run(["import", "-window", str(windows[0]), path], env=self.x.env, capture_output=True,
                                timeout=30)
        return "screenshot of the output: %s\n" % path if result.returncode == 0 else ""

    def log_tail(self, lines=30):
        try:
            with open(self.log_path) as log:
                return "".join(log.readlines()[-lines:])
        except OSError:
            return ""

    def close(self):
        if self.compositor is not None and self.compositor.poll() is None:
            self.compositor.terminate()
            try:
                self.compositor.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.compositor.kill()
                self.compositor.wait()
        self.x.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- what a user does, in device pixels of the output ---
    def start(self, program, cwd, extra_env=None):
        env = dict(self.env, **(extra_env or {}))
        return subprocess.Popen([program], cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)

    def screenshot(self):
        return self.x.screenshot(self.output)

    def move(self, x, y):
        self.x.move(self.output, x, y)

    def press(self):
        self.x.press()

    def release(self):
        self.x.release()

    def click(self, x, y):
        self.x.click(self.output, x, y)
