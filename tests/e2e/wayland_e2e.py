#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The demo end to end on a Wayland compositor with no X11 for its clients: weston nested
in a private X server (wlsession.py), the demo on SDL's Wayland driver.

    wayland_e2e.py SCENARIO DEMO_PROGRAM DEMO_FOLDER

SCENARIO is one of: scale1, scale2 (the demo on an output of that scale: it reports the
scale, shows the form at that many device pixels per unit, follows the pointer, takes a
click and ends with status 0 when its title bar's close button is clicked), nodisplay
(no compositor to talk to: the demo says how to run it). A compositor that cannot start
fails the test with weston's own report."""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # the sibling modules imported here stay without a cache in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from demo_e2e import (BUTTONS, CLIENT, CONTROLS, HEADINGS, NEUTRAL, TABS, Failure, centre, check,  # noqa: E402
                      covered, differs, matches)
from wlsession import BACKGROUND, WaylandSession  # noqa: E402
from xsession import close_enough, decode_picture, mean_difference, wait_until  # noqa: E402

TITLE_BAR = 24     # units: the height of libdecor's cairo title bar above the client area
CLOSE_BUTTON = 16  # units from the right edge of the title bar to its close button's centre


class Output:
    """A streamed standard error: lines are kept as they come, so that the demo never
    blocks on a full pipe and the test can wait for one of them."""

    def __init__(self, stream):
        self.lines = []
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self._thread.start()

    def _read(self, stream):
        for line in stream:
            with self._lock:
                self.lines.append(line)

    def text(self):
        with self._lock:
            return "".join(self.lines)

    def finish(self):
        self._thread.join(timeout=10)
        return self.text()


def first_difference(row, reference):
    """The index of the first byte where row differs from reference, or len(row)."""
    if row == reference:
        return len(row)
    low, high = 0, len(row)  # row[:low] equals; row[:high] differs
    while high - low > 1:
        middle = (low + high) // 2
        if row[:middle] == reference[:middle]:
            low = middle
        else:
            high = middle
    return low


def last_difference(row, reference):
    """The index of the last byte where row differs from reference, or -1."""
    if row == reference:
        return -1
    low, high = 0, len(row)  # row[high:] equals; row[low:] differs
    while high - low > 1:
        middle = (low + high) // 2
        if row[middle:] == reference[middle:]:
            high = middle
        else:
            low = middle
    return low


class Form:
    """The demo's client area on the output: its top-left device pixel and the scale."""

    def __init__(self, left, top, scale):
        self.left, self.top, self.scale = left, top, scale

    def at(self, x, y):
        """The device pixel at the middle of unit (x, y) of the form."""
        return (self.left + x * self.scale + self.scale // 2, self.top + y * self.scale + self.scale // 2)

    def face(self, image, rect):
        x, y, w, h = rect
        return [image.pixel(*self.at(px, py)) for py in range(y, y + h) for px in range(x, x + w)]


def picture_samples(step=9):
    """Form units that show the background picture: away from every control and heading."""
    rects = [(x - 3, y - 3, w + 6, h + 6) for x, y, w, h in list(CONTROLS.values()) + list(HEADINGS.values())]
    return [(x, y) for y in range(2, CLIENT[1] - 2, step) for x in range(2, CLIENT[0] - 2, step)
            if not covered(x, y, rects)]


def picture_tolerance(scale):
    # Two JPEG decoders round differently; at scale 2 the picture is also filtered.
    return 24 if scale == 1 else 40


def shows_picture(image, form, tile, samples, tolerance, allowed_misses):
    misses = 0
    for x, y in samples:
        px, py = form.at(x, y)
        if not (0 <= px < image.width and 0 <= py < image.height) or not close_enough(
                image.pixel(px, py), tile.pixel(x % tile.width, y % tile.height), tolerance):
            misses += 1
            if misses > allowed_misses:
                return False
    return True


def find_form(image, tile, scale):
    """The form on a screenshot of the output, or None. Rows that differ from the background
    over a window's width bound the window's frame from above and, by their median first
    difference (the pointer may lie on the same rows), from the left; the client area lies
    within a shadow and a title bar of that corner, where the picture shows at every sample."""
    stride = image.width * 3
    reference = bytes(BACKGROUND) * image.width
    top, lefts = None, []
    for y in range(image.height):
        row = image.data[y * stride:(y + 1) * stride]
        first = first_difference(row, reference)
        if last_difference(row, reference) - first >= 3 * 300 * scale:
            top = y if top is None else top
            lefts.append(first // 3)
    if top is None:
        return None
    left = sorted(lefts)[len(lefts) // 2]
    samples = picture_samples()
    quick = samples[::len(samples) // 24]
    margin = 64 * scale
    tolerance = picture_tolerance(scale)
    for oy in range(top, min(top + margin, image.height)):
        for ox in range(max(0, left - 8 * scale), min(left + margin, image.width)):
            form = Form(ox, oy, scale)
            if shows_picture(image, form, tile, quick, tolerance, 2) and shows_picture(
                    image, form, tile, samples, tolerance, len(samples) // 20):
                # The picture is smooth, so a neighbour may pass too: the best match wins.
                candidates = [Form(ox + dx, oy + dy, scale) for dy in range(0, 4) for dx in range(-3, 4)]
                return min(candidates, key=lambda f: picture_difference(image, f, tile, samples))
    return None


def picture_difference(image, form, tile, samples):
    total = 0
    for x, y in samples:
        px, py = form.at(x, y)
        if not (0 <= px < image.width and 0 <= py < image.height):
            return float("inf")
        total += sum(abs(a - b) for a, b in zip(image.pixel(px, py), tile.pixel(x % tile.width, y % tile.height)))
    return total


class Demo:
    """The demo on the compositor, in a folder of the test's own."""

    def __init__(self, session, program, folder, tile):
        self.session, self.tile = session, tile
        self.process = session.start(program, folder, {"LUMENTO_REPORT_SCALE": "1"})
        self.errors = Output(self.process.stderr)
        # Out of the way of the window: the compositor draws the pointer on its output.
        session.move(session.width * session.scale - 1, session.height * session.scale - 1)

        def shown():
            if self.process.poll() is not None:
                raise Failure("the demo ended with status %d before its window showed:\n%s"
                              % (self.process.returncode, self.errors.finish()))
            image = session.screenshot()
            form = find_form(image, tile, session.scale)
            return (form, image) if form is not None and self._painted(image, form) else None
        try:
            self.form, self.first = wait_until(shown, 60, "the demo's first frame on the compositor's output")
        except AssertionError as failure:
            raise Failure("%s\n%s" % (failure, session.save_evidence())) from None

    def _painted(self, image, form):
        apple = form.face(image, BUTTONS["Apple"])
        return sum(sum(p) for p in apple) / (3 * len(apple)) > 40

    def point(self, x, y):
        """Moves the pointer to unit (x, y) of the form."""
        self.session.move(*self.form.at(x, y))

    def wait_for_face(self, rect, predicate, what):
        def probe():
            image = self.session.screenshot()
            return image if predicate(self.form.face(image, rect)) else None
        return wait_until(probe, 20, what)

    def close_by_title_bar(self):
        # The title bar may come a frame after the client area.
        band = [self.form.at(x, -TITLE_BAR // 2) for x in range(0, CLIENT[0], 7)]

        def title_bar():
            image = self.session.screenshot()
            return all(image.pixel(*p) != BACKGROUND for p in band)
        wait_until(title_bar, 20, "the window's title bar (drawn by libdecor's cairo plugin)")
        x, y = self.form.at(CLIENT[0] - CLOSE_BUTTON, -TITLE_BAR // 2)
        self.session.click(x, y)
        try:
            status = self.process.wait(timeout=60)
        except Exception:
            self.process.kill()
            raise
        return status, self.errors.finish()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def check_form_size(image, form, tile):
    """The picture reaches the last device pixel of the client area and stops there: the
    window is the form's unit size times the scale."""
    s = form.scale
    tolerance = picture_tolerance(s)
    right, bottom = form.left + CLIENT[0] * s, form.top + CLIENT[1] * s
    inside = outside = 0
    for y in range(20, CLIENT[1] - 20, 11):
        if covered(CLIENT[0] - 1, y, CONTROLS.values()):
            continue
        expected = tile.pixel((CLIENT[0] - 1) % tile.width, y % tile.height)
        inside += close_enough(image.pixel(right - 1, form.top + y * s), expected, tolerance)
        outside += right < image.width and close_enough(image.pixel(right, form.top + y * s), expected,
                                                       tolerance)
    check(inside >= 30 and outside <= 4, "the picture does not end at the client area's right edge, "
          "%d device pixels from its left (%d of the last column and %d beyond it match)"
          % (CLIENT[0] * s, inside, outside))
    check(bottom <= image.height, "the form's bottom lies outside the output")
    row = [image.pixel(form.left + x * s, bottom - 1) for x in range(3, 30)]
    expected = [tile.pixel(x % tile.width, (CLIENT[1] - 1) % tile.height) for x in range(3, 30)]
    check(mean_difference(row, expected) < tolerance,
          "the last device row of the form does not show the picture")


def check_controls(image, form, tile):
    for name, (x, y, w, h) in CONTROLS.items():
        picture = [tile.pixel(px % tile.width, py % tile.height) for py in range(y, y + h) for px in range(x, x + w)]
        check(mean_difference(form.face(image, (x, y, w, h)), picture) > 20, "%s is not drawn at (%d, %d)"
              % (name, x, y))


def reported_scale(errors):
    for line in errors.splitlines():
        if line.startswith("lumento: display scale "):
            return line[len("lumento: display scale "):].split()[0]
    return None


def scenario_scale(scale, program, folder, tile):
    with WaylandSession(scale) as session:
        demo = Demo(session, program, folder, tile)
        try:
            wait_until(lambda: reported_scale(demo.errors.text()), 20, "the demo's report of its scale")
            check(reported_scale(demo.errors.text()) == str(scale),
                  "the demo uses scale %s on an output of scale %d:\n%s"
                  % (reported_scale(demo.errors.text()), scale, demo.errors.text()))
            start = demo.first
            check_form_size(start, demo.form, tile)
            check_controls(start, demo.form, tile)
            normal = {name: demo.form.face(start, rect) for name, rect in CONTROLS.items()}

            # The pointer: hovering changes that button's face only, leaving restores it.
            apple = BUTTONS["Apple"]
            demo.point(*centre(apple))
            hovered = demo.wait_for_face(apple, differs(normal["Apple"]), "the hover face of Apple")
            for name, rect in CONTROLS.items():
                if name != "Apple":
                    check(mean_difference(demo.form.face(hovered, rect), normal[name]) < 1.5,
                          "hovering Apple changed %s" % name)
            demo.point(*NEUTRAL)
            demo.wait_for_face(apple, matches(normal["Apple"]), "Apple's normal face after leaving")

            # A press shows the down face while held; a click on a tab leaves it pressed.
            golf = BUTTONS["Golf"]
            demo.point(*centre(golf))
            golf_hover = demo.form.face(demo.wait_for_face(golf, differs(normal["Golf"]), "the hover face of Golf"),
                                        golf)
            session.press()
            demo.wait_for_face(golf, differs(golf_hover), "the down face of Golf")
            session.release()
            demo.wait_for_face(golf, matches(golf_hover), "Golf's hover face after the release")
            contact = TABS["Contact"]
            session.click(*demo.form.at(*centre(contact)))
            demo.point(*NEUTRAL)
            demo.wait_for_face(contact, differs(normal["Contact"]), "Contact pressed after a click")
            demo.wait_for_face(golf, matches(normal["Golf"]), "Golf's normal face after leaving")

            status, errors = demo.close_by_title_bar()
        except AssertionError as failure:
            raise Failure("%s\n%s" % (failure, session.save_evidence())) from None
        finally:
            demo.kill()
        check(status == 0, "exit status %d after closing; standard error:\n%s" % (status, errors))
        check("Cannot paint" not in errors, "a paint failed:\n" + errors)
        check("memory leak" not in errors and "LeakSanitizer" not in errors, "leaks on a normal run:\n" + errors)


def scenario_nodisplay(program, folder, tile):
    """No compositor and no X server: each way of asking for none ends at once with advice."""
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        cases = {"nothing set": {},
                 "a Wayland socket nobody serves": {"WAYLAND_DISPLAY": "lumento-nobody", "XDG_RUNTIME_DIR": runtime,
                                                    "SDL_VIDEODRIVER": "wayland"}}
        for what, extra in cases.items():
            result = subprocess.run([program], cwd=folder, env=dict(base, **extra), capture_output=True, text=True,
                                    timeout=60)
            check(result.returncode == 1, "%s: exit status %d" % (what, result.returncode))
            check("no display is available" in result.stderr and "xvfb-run" in result.stderr,
                  "%s: standard error does not say how to run the demo:\n%s" % (what, result.stderr))


SCENARIOS = {"scale1": lambda *a: scenario_scale(1, *a), "scale2": lambda *a: scenario_scale(2, *a),
             "nodisplay": scenario_nodisplay}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        return 2
    scenario, program, demo_folder = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    for tool in ("weston", "Xvfb", "xdotool", "import", "convert"):
        if shutil.which(tool) is None:
            print("FAILED %s: missing %s: run scripts/install-deps.sh" % (scenario, tool), file=sys.stderr)
            return 1
    tile = decode_picture(os.path.join(demo_folder, "chilipepper2.jpg"))
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(demo_folder, "chilipepper2.jpg"), folder)
        try:
            SCENARIOS[scenario](program, folder, tile)
        except AssertionError as failure:
            print("FAILED %s: %s" % (scenario, failure), file=sys.stderr)
            return 1
    print("passed %s in %.1f s" % (scenario, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
