"""Finding a contact by part of its name, end to end: the real binary, the
space bar and Enter from xdotool, the real pointer moved onto the hit, and the
preview's Email button that the hover puts over it."""

import os
import stat
import sys
import unittest

from fixtures import record
from xsession import XSession, stands_on, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")


class FindTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        folder = self.x.data_folder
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
        self.x.click_control("HelpFrame")
        self.assertTrue(wait_for(lambda: self.x.active_window() == self.window))
        self.x.key("space")
        self.x.run(["xdotool", "type", "--delay", "30", "hann b"])
        self.x.key("Return")
        # Group 50 comes into column 3, the pointer on the name: 1200 twips
        # right of its left end and 50 below its top (80 and 3 pixels at 96 dpi).
        x, y, width, height = self.x.control_rect("Pal3(7)")
        self.assertTrue(wait_for(lambda: self.pointer() == (x + 80, y + 3)),
                        "pointer at %r, not %r" % (self.pointer(), (x + 80, y + 3)))
        # The hover shows the contact: its Email button stands at the name's right end.
        email = self.x.control_rect("EmailButton")
        self.assertTrue(stands_on(email, (x, y, width, height)), (email, x, y, width, height))
        self.assertEqual(email[0] + email[2], x + width)
        self.x.click_control("EmailButton")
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
