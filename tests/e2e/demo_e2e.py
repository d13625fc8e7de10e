#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The demo end to end, as a user meets it: started on a private X server, driven with
xdotool, checked by pixel probes of screenshots.

    demo_e2e.py SCENARIO DEMO_PROGRAM DEMO_FOLDER

SCENARIO is one of: window, failures (both start-up failures), scaled (the window at
Xft.dpi 192 and under LUMENTO_SCALE). DEMO_FOLDER holds chilipepper2.jpg."""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, close_enough, decode_picture, mean_difference, wait_until  # noqa: E402

TITLE = "Lumento Web2Button Demo"
CLIENT = (597, 438)
FORM_FILL = (240, 240, 240)  # the form's colour where no picture lies

# name: (left, top, width, height) on the form, as the stored layout places them.
BUTTONS = {
    "Apple": (40, 80), "Bravo": (168, 80), "Charlie": (296, 80), "Dog": (424, 80),
    "Echo": (40, 120), "Freddie": (168, 120), "Golf": (296, 120), "Hotel": (424, 120),
}
BUTTONS = {name: (x, y, 121, 33) for name, (x, y) in BUTTONS.items()}
TABS = {
    "Information": (104, 256), "Contact": (232, 256), "Web2TabButton3": (360, 256),
    "Web2TabButton1": (104, 400), "Web2TabButton2": (232, 400), "Web2TabButton4": (360, 400),
    "Web2TabButton5": (32, 304), "Web2TabButton6": (32, 336),
    "Web2TabButton7": (448, 304), "Web2TabButton8": (448, 336),
}
TABS = {name: (x, y, 125, 30) for name, (x, y) in TABS.items()}
HEADINGS = {"TWeb2Button": (192, 16, 217, 49), "TWeb2TabButton": (192, 200, 217, 49)}
CONTROLS = dict(BUTTONS, **TABS)
NEUTRAL = (300, 340)  # background inside the frame of the tab strips

PICTURE_TOLERANCE = 24  # two JPEG decoders and the tiled fill may round differently


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def face(image, rect):
    x, y, w, h = rect
    return image.region(x, y, x + w, y + h)


def covered(x, y, rects):
    return any(rx <= x < rx + w and ry <= y < ry + h for rx, ry, w, h in rects)


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Demo:
    """The demo running on a session, in a folder of the test's own."""

    def __init__(self, session, program, folder, scale=1, extra_env=None):
        self.session = session
        self.scale = scale
        self.process = session.start(program, folder, extra_env)
        self.window = session.wait_for_window(TITLE)
        self.move(*NEUTRAL)
        # Mapped is not yet painted: an unpainted window is black.
        wait_until(lambda: self._painted(self.shot()), 30, "the first frame")

    @staticmethod
    def _painted(image):
        if image.pixel(5, 5) == (0, 0, 0):
            return False
        apple = face(image, BUTTONS["Apple"])
        return sum(sum(p) for p in apple) / (3 * len(apple)) > 40

    def move(self, x, y):
        """The pointer to (x, y) in form units: the device pixel where that unit begins."""
        self.session.move(self.window, int(x * self.scale), int(y * self.scale))

    def click(self, x, y):
        self.move(x, y)
        self.session.run("xdotool", "click", "1")

    def shot(self):
        """A screenshot in units (shrunk by the whole-number scale), where form coordinates apply."""
        return self.session.screenshot(self.window, self.scale)

    def wait_for_face(self, rect, predicate, what):
        """Polls screenshots until predicate(face pixels) holds; returns that screenshot."""
        def probe():
            image = self.shot()
            return image if predicate(face(image, rect)) else None
        return wait_until(probe, 20, what)

    def close(self):
        self.session.request_close(self.window)
        try:
            status = self.process.wait(timeout=60)
        except Exception:
            self.process.kill()
            raise
        return status, self.process.stderr.read()


def differs(reference, threshold=6.0):
    return lambda pixels: mean_difference(pixels, reference) > threshold


def matches(reference, threshold=1.5):
    return lambda pixels: mean_difference(pixels, reference) <= threshold


def check_picture_beneath(image, tile, width, height, step=7):
    """Every sampled pixel that no control or heading covers shows the repeated picture."""
    rects = list(CONTROLS.values()) + list(HEADINGS.values())
    samples = misses = 0
    for y in range(0, height, step):
        for x in range(0, width, step):
            if covered(x, y, rects):
                continue
            samples += 1
            if not close_enough(image.pixel(x, y), tile.pixel(x % tile.width, y % tile.height), PICTURE_TOLERANCE):
                misses += 1
    check(samples > 500, "too few background samples (%d)" % samples)
    check(misses <= samples // 100, "%d of %d background samples do not show the picture" % (misses, samples))


def check_controls_drawn(image, tile):
    """Each button and tab lies over the picture where the layout puts it: its face differs
    from the picture there, and just outside it the picture shows again."""
    for name, (x, y, w, h) in CONTROLS.items():
        inside = face(image, (x, y, w, h))
        picture = [tile.pixel(px % tile.width, py % tile.height) for py in range(y, y + h) for px in range(x, x + w)]
        check(mean_difference(inside, picture) > 20, "%s is not drawn at (%d, %d)" % (name, x, y))
        # A row above and below the control is background (the strips leave no gaps
        # elsewhere, so probe above for the top rows and below otherwise).
        for px in (x + 2, x + w // 2, x + w - 3):
            for py in (y - 2, y + h + 1):
                if 0 <= py < CLIENT[1] and not covered(px, py, list(CONTROLS.values()) + list(HEADINGS.values())):
                    check(close_enough(image.pixel(px, py), tile.pixel(px % tile.width, py % tile.height),
                                       PICTURE_TOLERANCE), "%s spills over (%d, %d)" % (name, px, py))


def check_headings(image):
    """Light text centred in each heading's box."""
    for text, (x, y, w, h) in HEADINGS.items():
        bright = [(px, py) for py in range(y, y + h) for px in range(x, x + w)
                  if min(image.pixel(px, py)) > 215]
        check(len(bright) > 80, "heading %r shows no light text" % text)
        xs = [p[0] for p in bright]
        ys = [p[1] for p in bright]
        mid_x = (min(xs) + max(xs)) / 2
        mid_y = (min(ys) + max(ys)) / 2
        check(abs(mid_x - (x + w / 2)) <= 4 and abs(mid_y - (y + h / 2)) <= 5,
              "heading %r is not centred in its box (centre %.0f, %.0f)" % (text, mid_x, mid_y))


def pressed_tabs(image, normal_faces):
    return sorted(name for name, rect in TABS.items() if mean_difference(face(image, rect), normal_faces[name]) > 6)


def scenario_window(session, program, folder, tile):
    demo = Demo(session, program, folder)
    check(session.title(demo.window) == TITLE, "window title is %r" % session.title(demo.window))
    _, _, width, height = session.geometry(demo.window)
    check((width, height) == CLIENT, "client area is %dx%d" % (width, height))

    start = demo.shot()
    check_picture_beneath(start, tile, *CLIENT)
    check_controls_drawn(start, tile)
    check_headings(start)
    normal = {name: face(start, rect) for name, rect in CONTROLS.items()}
    check(pressed_tabs(start, {n: normal[n] for n in TABS}) == [], "a tab is pressed at start")

    # Hover changes that button's face only; leaving restores it.
    apple = BUTTONS["Apple"]
    session.move(demo.window, *centre(apple))
    hovered = demo.wait_for_face(apple, differs(normal["Apple"]), "the hover face of Apple")
    for name, rect in CONTROLS.items():
        if name != "Apple":
            check(mean_difference(face(hovered, rect), normal[name]) < 1.5, "hovering Apple changed %s" % name)
    hover_face = face(hovered, apple)
    session.move(demo.window, *NEUTRAL)
    demo.wait_for_face(apple, matches(normal["Apple"]), "Apple's normal face after leaving")

    # A plain button shows its down face only while the mouse button is held.
    golf = BUTTONS["Golf"]
    session.move(demo.window, *centre(golf))
    golf_hover = face(demo.wait_for_face(golf, differs(normal["Golf"]), "the hover face of Golf"), golf)
    session.press()
    held = face(demo.wait_for_face(golf, differs(golf_hover), "the down face of Golf"), golf)
    check(mean_difference(held, normal["Golf"]) > 6, "Golf's down face equals its normal face")
    session.release()
    demo.wait_for_face(golf, matches(golf_hover), "Golf's hover face after the release")
    session.move(demo.window, *NEUTRAL)
    demo.wait_for_face(golf, matches(normal["Golf"]), "Golf's normal face after leaving")
    check(mean_difference(hover_face, normal["Apple"]) > 6, "Apple's hover face equals its normal face")

    # The tab groups: one pressed tab per group; the bottom strip is a group of its own.
    tab_normals = {n: normal[n] for n in TABS}
    sequence = [("Information", ["Information"]),
                ("Contact", ["Contact"]),
                ("Web2TabButton5", ["Web2TabButton5"]),
                ("Web2TabButton1", ["Web2TabButton1", "Web2TabButton5"]),
                ("Web2TabButton1", ["Web2TabButton1", "Web2TabButton5"])]  # pressing a pressed tab
    for clicked, expected in sequence:
        session.click(demo.window, *centre(TABS[clicked]))
        session.move(demo.window, *NEUTRAL)
        wait_until(lambda: pressed_tabs(demo.shot(), tab_normals) == sorted(expected), 20,
                   "pressed tabs %s after pressing %s" % (expected, clicked))
    after_tabs = demo.shot()

    # Enter, Escape and Tab press nothing. Hovering Dog afterwards proves that the keys
    # were handled before the screenshot is compared.
    session.keys("Return", "Escape", "Tab", "Return")
    dog = BUTTONS["Dog"]
    session.move(demo.window, *centre(dog))
    after_keys = demo.wait_for_face(dog, differs(normal["Dog"]), "the hover face of Dog")
    for name, rect in CONTROLS.items():
        if name != "Dog":
            check(mean_difference(face(after_keys, rect), face(after_tabs, rect)) < 1.5,
                  "a key changed %s" % name)
    session.move(demo.window, *NEUTRAL)
    demo.wait_for_face(dog, matches(normal["Dog"]), "Dog's normal face after leaving")

    # Resizing: controls keep their places, the picture follows the client area.
    for size in ((820, 600), (420, 300)):
        session.resize(demo.window, *size)
        wait_until(lambda: session.geometry(demo.window)[2:] == size, 20, "the window at %dx%d" % size)

        def resized():
            image = demo.shot()
            if (image.width, image.height) != size:
                return None
            w, h = size
            corners = [(w - 3, h - 3), (w - 3, 2), (2, h - 3), (w // 2, h - 2)]
            if all(close_enough(image.pixel(x, y), tile.pixel(x % tile.width, y % tile.height), PICTURE_TOLERANCE)
                   for x, y in corners):
                return image
            return None
        image = wait_until(resized, 20, "the picture covering %dx%d" % size)
        check_picture_beneath(image, tile, *size)
        for name, (x, y, w, h) in CONTROLS.items():
            if x + w <= size[0] and y + h <= size[1]:
                check(mean_difference(face(image, (x, y, w, h)), face(after_tabs, (x, y, w, h))) < 1.5,
                      "%s moved or changed when the window became %dx%d" % (name, *size))

    status, errors = demo.close()
    check(status == 0, "exit status %d after closing; standard error:\n%s" % (status, errors))
    check("memory leak" not in errors, "leak report on a normal run:\n" + errors)
    check("LeakSanitizer" not in errors, "LeakSanitizer found leaks:\n" + errors)


def check_groups_work(demo, normal):
    """Hover, press and the tab groups at the layout's own coordinates."""
    apple = BUTTONS["Apple"]
    demo.move(*centre(apple))
    demo.wait_for_face(apple, differs(normal["Apple"]), "the hover face of Apple")
    demo.move(*NEUTRAL)
    demo.wait_for_face(apple, matches(normal["Apple"]), "Apple's normal face after leaving")

    golf = BUTTONS["Golf"]
    demo.move(*centre(golf))
    golf_hover = face(demo.wait_for_face(golf, differs(normal["Golf"]), "the hover face of Golf"), golf)
    demo.session.press()
    demo.wait_for_face(golf, differs(golf_hover), "the down face of Golf")
    demo.session.release()
    demo.wait_for_face(golf, matches(golf_hover), "Golf's hover face after the release")

    tab_normals = {n: normal[n] for n in TABS}
    for clicked, expected in [("Contact", ["Contact"]), ("Web2TabButton6", ["Web2TabButton6"]),
                              ("Web2TabButton1", ["Web2TabButton1", "Web2TabButton6"])]:
        demo.click(*centre(TABS[clicked]))
        demo.move(*NEUTRAL)
        wait_until(lambda: pressed_tabs(demo.shot(), tab_normals) == sorted(expected), 20,
                   "pressed tabs %s after pressing %s" % (expected, clicked))


def scenario_scaled(session, program, folder, tile):
    # The same form at scale 1 first, as the reference picture.
    session.set_resources("Xft.dpi: 96\n")
    plain = Demo(session, program, folder)
    reference = plain.shot()
    status, errors = plain.close()
    check(status == 0, "exit status %d at scale 1; standard error:\n%s" % (status, errors))

    session.set_resources("Xft.dpi: 192\n")
    demo = Demo(session, program, folder, scale=2)
    _, _, width, height = session.geometry(demo.window)
    check((width, height) == (2 * CLIENT[0], 2 * CLIENT[1]), "at Xft.dpi 192 the window is %dx%d" % (width, height))
    start = demo.shot()
    check((start.width, start.height) == CLIENT, "the shrunk screenshot is %dx%d" % (start.width, start.height))
    whole = mean_difference(start.region(0, 0, *CLIENT), reference.region(0, 0, *CLIENT))
    check(whole < 4, "shrunk by 2 the screenshot differs from the one at scale 1 by %.1f levels" % whole)
    # Captions are laid out on each scale's own pixel grid, so a long one ends a unit or
    # so shorter or longer: the faces with text differ more than the rest.
    for name, rect in CONTROLS.items():
        difference = mean_difference(face(start, rect), face(reference, rect))
        check(difference < 16, "%s differs from its picture at scale 1 by %.1f levels" % (name, difference))
    check_headings(start)
    normal = {name: face(start, rect) for name, rect in CONTROLS.items()}
    check_groups_work(demo, normal)
    status, errors = demo.close()
    check(status == 0, "exit status %d at scale 2; standard error:\n%s" % (status, errors))
    check("LeakSanitizer" not in errors, "LeakSanitizer found leaks:\n" + errors)

    # LUMENTO_SCALE wins over the resource.
    process = session.start(program, folder, {"LUMENTO_SCALE": "1.5"})
    window = session.wait_for_window(TITLE)
    _, _, width, height = session.geometry(window)
    session.request_close(window)
    status = process.wait(timeout=60)
    check((width, height) == (895, 657), "under LUMENTO_SCALE=1.5 the window is %dx%d" % (width, height))
    check(status == 0, "exit status %d at scale 1.5; standard error:\n%s" % (status, process.stderr.read()))


def scenario_failures(session, program, folder, tile):
    # No picture, and a FIFO in its place that no program writes to (which once blocked
    # the start for ever): the file-open error, reported, and exit status 1.
    for picture, reason in ((None, "No such file or directory"),
                            ("fifo", "It is a pipe that no program is writing to.")):
        with tempfile.TemporaryDirectory() as folder:
            folder = os.path.realpath(folder)
            if picture == "fifo":
                os.mkfifo(os.path.join(folder, "chilipepper2.jpg"))
            process = session.start(program, folder)
            box = session.wait_for_tree_window("Application Error")
            check(TITLE not in session.tree_titles(), "the main window appeared despite the start-up error")
            session.request_close(box)
            status = process.wait(timeout=60)
            errors = process.stderr.read()
            check(status == 1, "exit status %d after the start-up error" % status)
            expected = 'Cannot open file "%s". %s' % (os.path.join(folder, "chilipepper2.jpg"), reason)
            check(expected in errors, "standard error lacks %r:\n%s" % (expected, errors))
            check("Exception EFOpenError in module lumento-demo at 0x" in errors, "report header missing:\n" + errors)
            check("memory leak" not in errors, "a leak after the start-up error:\n" + errors)

    with tempfile.TemporaryDirectory() as odd:
        with open(os.path.join(odd, "chilipepper2.jpg"), "w") as text:
            text.write("This is not a picture.\n")
        demo = Demo(session, program, odd)
        image = demo.shot()
        check(close_enough(image.pixel(5, 5), FORM_FILL, 3) and close_enough(image.pixel(590, 430), FORM_FILL, 3),
              "the background is not empty: %s" % (image.pixel(5, 5),))
        check_controls_drawn_over(image, FORM_FILL)
        status, errors = demo.close()
        check(status == 0, "exit status %d; standard error:\n%s" % (status, errors))


def check_controls_drawn_over(image, ground):
    for name, rect in CONTROLS.items():
        check(mean_difference(face(image, rect), [ground] * (rect[2] * rect[3])) > 20, "%s is not drawn" % name)


SCENARIOS = {"window": scenario_window, "failures": scenario_failures, "scaled": scenario_scaled}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        return 2
    scenario, program, demo_folder = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    for tool in ("Xvfb", "xdotool", "import", "convert", "xwininfo", "xrdb"):
        if shutil.which(tool) is None:
            print("missing %s: run scripts/install-deps.sh" % tool, file=sys.stderr)
            return 1
    tile = decode_picture(os.path.join(demo_folder, "chilipepper2.jpg"))
    started = time.monotonic()
    with XSession() as session, tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(demo_folder, "chilipepper2.jpg"), folder)
        try:
            SCENARIOS[scenario](session, program, folder, tile)
        except AssertionError as failure:
            print("FAILED %s: %s" % (scenario, failure), file=sys.stderr)
            return 1
    print("passed %s in %.1f s" % (scenario, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
