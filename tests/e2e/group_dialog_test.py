"""The group name dialog under a real window manager: its title bar is empty,
as the dialog asks, rather than the program's name that Qt would put into an
empty title; and its check boxes answer the mouse."""

import os
import struct
import sys
import unittest

from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
BOUND = 60  # seconds; every wait ends as soon as its condition holds
TWIPS = 15  # Xvfb's 96 dpi
DIALOG_SIZE = (2700 // TWIPS, 2880 // TWIPS)


class GroupDialogTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)

    def group_dialog(self):
        for window in self.x.windows(cls="korrimo", visible=True):
            if self.x.geometry(window)[2:] == DIALOG_SIZE and self.x.managed(window):
                return window
        return None

    def titles(self, window):
        """The title properties of `window`, as xprop prints them."""
        out = self.x.run(["xprop", "-id", str(window), "_NET_WM_NAME", "WM_NAME",
                          "_NET_WM_VISIBLE_NAME"]).stdout
        return dict(line.split(" = ", 1) if " = " in line else (line, None)
                    for line in out.splitlines())

    def click(self, window, twips_x, twips_y):
        x, y = self.x.origin(window)
        self.x.run(["xdotool", "mousemove", str(x + twips_x // TWIPS), str(y + twips_y // TWIPS)])
        self.x.run(["xdotool", "click", "1"])

    def open_dialog(self):
        """First start, and a left click on the header of column 1 (72, 72;
        2568 by 336 twips)."""
        self.x.korrimo()
        main = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"), timeout=BOUND)
        self.assertTrue(main, "no main window")
        self.click(main, 72 + 1284, 72 + 150)
        dialog = wait_for(self.group_dialog, timeout=BOUND)
        self.assertTrue(dialog, "no group name dialog")
        return dialog

    def stored_style(self):
        """Bold and italic of group 1 in Groupnames.dat, or None before it is written."""
        # A first start as root picks the common data set, anyone else the private one.
        folder = self.x.common_folder if os.geteuid() == 0 else self.x.private_folder
        try:
            with open(os.path.join(folder, "Groupnames.dat"), "rb") as f:
                record = f.read(68)
        except OSError:
            return None
        return struct.unpack("<hh", record[60:64]) if len(record) == 68 else None

    def test_the_group_name_dialog_has_an_empty_title(self):
        dialog = self.open_dialog()
        # What the window manager shows follows the dialog's own titles.
        self.assertTrue(wait_for(lambda: "_NET_WM_VISIBLE_NAME(UTF8_STRING)"
                                 in self.titles(dialog), timeout=BOUND), self.titles(dialog))
        # xprop prints nothing after " = " for an empty text.
        self.assertEqual(self.titles(dialog), {
            "_NET_WM_NAME(UTF8_STRING)": "",
            "WM_NAME(STRING)": "",
            "_NET_WM_VISIBLE_NAME(UTF8_STRING)": "",
        })

    def test_bold_and_italic_answer_a_click_on_the_box_and_on_the_caption(self):
        dialog = self.open_dialog()
        self.click(dialog, 180 + 100, 552 + 144)  # BoldCheck's box (180, 552; 1100 by 288)
        self.click(dialog, 1380 + 500, 552 + 144)  # ItalicCheck's caption (1380, 552)
        self.click(dialog, 180 + 1161, 2436 + 168)  # OKBtn (180, 2436; 2322 by 336)
        self.assertTrue(wait_for(lambda: self.stored_style() == (1, 1), timeout=BOUND),
                        self.stored_style())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
