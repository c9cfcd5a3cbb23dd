"""Finding a contact by part of its name, end to end: the real binary, the
space bar and Enter from xdotool, the real pointer moved onto the hit, and the
preview's Email button that the hover puts over it."""

import os
import stat
import sys
import unittest

from drag_test import record, slot_y
from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
TWIPS = 15  # Xvfb's 96 dpi
COLUMN3_LABEL_X = 5436 + 36
LABEL_WIDTH = 2568


def px(twips):
    return int(twips / TWIPS + 0.5)


class FindTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        folder = self.x.common_folder if os.geteuid() == 0 else self.x.private_folder
        os.makedirs(folder, exist_ok=True)
        group50 = [record() for _ in range(30)]
        group50[7] = record(name="Johann Bach", email="johann@example.org")
        with open(os.path.join(folder, "Group50.dat"), "wb") as f:
            f.write(b"".join(group50))
        tools = os.path.join(self.x.root, "tools")
        os.makedirs(tools)
        self.mailed = os.path.join(self.x.root, "mailed")
        with open(os.path.join(tools, "xdg-open"), "w") as f:
            f.write('#!/bin/sh\necho "$1" > "%s"\n' % self.mailed)
        os.chmod(os.path.join(tools, "xdg-open"), stat.S_IRWXU)
        self.x.korrimo({"PATH": tools + os.pathsep + os.environ["PATH"]})
        # The managed one: a window found before the window manager took it
        # in may not be the one it manages.
        self.window = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"))
        self.assertIsNotNone(self.window, "no managed main window")

    def pointer(self):
        out = self.x.run(["xdotool", "getmouselocation", "--shell"]).stdout
        vals = dict(line.split("=") for line in out.split())
        return int(vals["X"]), int(vals["Y"])

    def test_space_a_name_and_enter_put_the_pointer_on_the_contact(self):
        # A click on the quick-help panel gives the window the keyboard.
        x, y = self.x.origin(self.window)
        self.x.run(["xdotool", "mousemove", str(x + 10000 // TWIPS), str(y + 1500 // TWIPS),
                    "click", "1"])
        self.assertTrue(wait_for(lambda: self.x.active_window() == self.window))
        self.x.key("space")
        self.x.run(["xdotool", "type", "--delay", "30", "hann b"])
        self.x.key("Return")
        # Group 50 comes into column 3, the pointer 1200 twips right of the
        # name's left end and 50 below its top (slot 7 keeps its designed top
        # in the 96-dpi layout; each control is placed in whole pixels).
        top = slot_y(7) - 120
        expected = (x + px(5436) + px(36) + px(1200), y + px(36) + px(432 + 252 * 7) + px(50))
        self.assertTrue(wait_for(lambda: self.pointer() == expected),
                        "pointer at %r, not %r" % (self.pointer(), expected))
        # The hover shows the contact: its Email button stands at the name's right end.
        email_x = COLUMN3_LABEL_X + LABEL_WIDTH - 612 // 2
        self.x.run(["xdotool", "mousemove", str(x + email_x // TWIPS),
                    str(y + (top + 30 + 120) // TWIPS), "click", "1"])
        self.assertTrue(wait_for(lambda: self.mail() == "mailto:johann@example.org\n"),
                        "mail hand-off: %r" % self.mail())

    def mail(self):
        try:
            with open(self.mailed) as f:
                return f.read()
        except FileNotFoundError:
            return None


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
