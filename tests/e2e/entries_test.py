"""A contact's additional entries end to end: filled in the entry dialog, stored
in the group file, and dialled from the entry's own "Dial" button."""

import os
import sys
import time
import unittest

from fixtures import RECORD, PtyModem
from xsession import XSession, stands_on, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")


class EntriesTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        self.modem = PtyModem()
        self.addCleanup(self.modem.close)
        self.folder = self.x.data_folder
        self.x.korrimo({"KORRIMO_SERIAL_DEVICES": self.modem.device})
        # The managed one: a window found before the window manager took it
        # in may not be the one it manages.
        self.window = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"))
        self.assertIsNotNone(self.window, "no managed main window")

    def open_editor(self):
        self.x.click_control("Pal1(0)")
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
        self.x.click_control("ShowName(3)")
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
        self.x.move_to("ShowName(3)")
        # An entry with a number only: "Dial" at its right end.
        dial = self.x.control_rect("DialButton", window="AddNo")
        entry = self.x.control_rect("ShowName(3)")
        self.assertTrue(stands_on(dial, entry), (dial, entry))
        self.assertEqual(dial[0] + dial[2], entry[0] + entry[2])
        self.x.click_control("DialButton", window="AddNo")
        self.assertTrue(wait_for(lambda: "ATDT5559876;" in self.modem.commands, timeout=30),
                        "modem heard %r" % self.modem.commands)
        self.assertTrue(self.x.close_dialing_window(), "no dialing window")
        self.assertTrue(wait_for(lambda: "ATH" in self.modem.commands, timeout=15 + 15))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
