"""A contact's additional entries end to end: filled in the entry dialog, stored
in the group file, and dialled from the entry's own "Dial" button."""

import os
import sys
import time
import unittest

from contact_test import PtyModem
from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
TWIPS = 15  # Xvfb's 96 dpi
RECORD = 4784
SLOT0 = (36 + 36 + 1284, 36 + 432 - 30 + 120)  # column 1, slot 0 of the main window
# Entry 3 of the editor: 900 + 252 * 3, set 45 twips up in the 96-dpi layout.
ENTRY3_Y = 900 + 252 * 3 - 45 + 120
ENTRY_X = 9252 + 1302
ENTRY_DIAL_X = 9252 + 2604 - 306  # an entry with a number only: "Dial" at its right end


class EntriesTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        self.modem = PtyModem()
        self.addCleanup(self.modem.close)
        self.folder = self.x.common_folder if os.geteuid() == 0 else self.x.private_folder
        self.x.korrimo({"KORRIMO_SERIAL_DEVICES": self.modem.device})
        # The managed one: a window found before the window manager took it
        # in may not be the one it manages.
        self.window = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"))
        self.assertIsNotNone(self.window, "no managed main window")

    def point(self, window, twips):
        x, y = self.x.origin(window)
        self.x.run(["xdotool", "mousemove", str(x + twips[0] // TWIPS),
                    str(y + twips[1] // TWIPS)])

    def open_editor(self):
        self.point(self.window, SLOT0)
        self.x.run(["xdotool", "click", "1"])
        editor = wait_for(lambda: self.x.managed_window("^Contact"), timeout=30)
        self.assertIsNotNone(editor, "no editor")
        # The editor ignores a click within the double-click time after it opened.
        time.sleep(1)
        return editor

    def record(self):
        with open(os.path.join(self.folder, "Group0.dat"), "rb") as f:
            return f.read()[:RECORD]

    def test_an_entry_is_stored_and_dialled(self):
        editor = self.open_editor()
        self.point(editor, (ENTRY_X, ENTRY3_Y))
        self.x.run(["xdotool", "click", "1"])
        self.assertTrue(wait_for(lambda: self.x.active_window() not in (None, editor)),
                        "no entry dialog")
        self.x.run(["xdotool", "type", "--delay", "30", "Office"])
        self.x.key("Return")
        self.x.run(["xdotool", "type", "--delay", "30", "(555) 987-6"])
        self.x.key("Return")
        self.x.key("Return")  # Enter in Email is "OK"
        self.assertTrue(wait_for(lambda: self.x.active_window() == editor), "dialog still open")
        self.x.key("Escape")  # "Save and Exit"
        self.assertTrue(wait_for(lambda: self.record()[284 + 180:284 + 240].rstrip() == b"Office"),
                        "entry name not stored")
        self.assertEqual(self.record()[1784 + 180:1784 + 240].rstrip(), b"(555) 987-6")
        self.assertEqual(self.record()[3284 + 180:3284 + 240], b" " * 60)

        self.assertTrue(wait_for(lambda: self.x.managed(self.window)))
        editor = self.open_editor()
        self.point(editor, (ENTRY_X, ENTRY3_Y))
        self.point(editor, (ENTRY_DIAL_X, ENTRY3_Y))
        self.x.run(["xdotool", "click", "1"])
        self.assertTrue(wait_for(lambda: "ATDT5559876;" in self.modem.commands, timeout=30),
                        "modem heard %r" % self.modem.commands)
        self.assertTrue(self.x.close_dialing_window(), "no dialing window")
        self.assertTrue(wait_for(lambda: "ATH" in self.modem.commands, timeout=15 + 15))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
