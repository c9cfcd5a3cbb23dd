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


class GroupDialogTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)

    def titles(self, window):
        """The title properties of `window`, as xprop prints them."""
        out = self.x.run(["xprop", "-id", str(window), "_NET_WM_NAME", "WM_NAME",
                          "_NET_WM_VISIBLE_NAME"]).stdout
        return dict(line.split(" = ", 1) if " = " in line else (line, None)
                    for line in out.splitlines())

    def open_dialog(self):
        """First start, and a left click on the header of column 1."""
        self.x.korrimo()
        main = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"), timeout=BOUND)
        self.assertTrue(main, "no main window")
        self.x.click_control("Pal1Head")
        dialog = self.x.window_of("GroupNameForm")
        self.assertTrue(dialog, "no group name dialog")
        return dialog

    def stored_style(self):
        """Bold and italic of group 1 in Groupnames.dat, or None before it is written."""
        try:
            with open(os.path.join(self.x.data_folder, "Groupnames.dat"), "rb") as f:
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
        # BoldCheck's box at its left end, and ItalicCheck's caption right of its box.
        _, _, _, height = self.x.control_rect("BoldCheck")
        self.x.click_control("BoldCheck", at=(6, height // 2))
        self.x.click_control("ItalicCheck", at=(33, height // 2))
        self.x.click_control("OKBtn", window="GroupNameForm")
        self.assertTrue(wait_for(lambda: self.stored_style() == (1, 1), timeout=BOUND),
                        self.stored_style())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
