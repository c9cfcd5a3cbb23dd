"""The global number change end to end: opened from the main window's button,
it changes a number held by a contact and by an additional entry of a group no
column shows, reports the count, and changes nothing else in any file."""

import os
import sys
import unittest

from fixtures import RECORD, field, record
from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
DIALOG = "^ Korrimo$"  # the main window's title goes on with blanks and the clock
NUMBER_AT = 64  # the main entry's number in a record
EXTRA_NUMBERS_AT = 1784


class GlobalChangeTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        self.folder = self.x.data_folder
        os.makedirs(self.folder, exist_ok=True)
        group0 = [record() for _ in range(30)]
        group0[3] = record(0x000000FF, "Ann Smith", "555 1234", "ann@example.org")
        group0[4] = record(0x000000FF, "Cy", "555 12345", "", [(0x0000FF00, "Home", "555 1243", "")])
        group57 = [record() for _ in range(30)]
        group57[10] = record(0x0000FF00, "Bob", "999", "bob@example.org",
                             [(0x00FFFFFF, "Extra %d" % i, "77%d" % i, "") for i in range(5)]
                             + [(0x00FF0000, "Office", "(555) 12-34", "office@example.org")])
        for name, data in (("Group0.dat", b"".join(group0)), ("Group57.dat", b"".join(group57)),
                           ("Group57.10", b"Bob's notes")):
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        self.x.korrimo()
        # The managed one: a window found before the window manager took it
        # in may not be the one it manages.
        self.window = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"))
        self.assertIsNotNone(self.window, "no managed main window")

    def files(self):
        """Every data file but the settings, whose window place the clock may save."""
        found = {}
        for name in sorted(os.listdir(self.folder)):
            if name != "Dial.ini":
                with open(os.path.join(self.folder, name), "rb") as f:
                    found[name] = f.read()
        return found

    def dialogs(self):
        return [w for w in self.x.windows(DIALOG, visible=True) if self.x.managed(w)]

    def message_text(self):
        """The message's text: a triple click on it selects its line, which X
        then holds as the primary selection."""
        _, _, _, height = self.x.control_rect("qt_msgbox_label")
        self.x.click_control("qt_msgbox_label", repeat=3, at=(8, height // 2))
        return wait_for(lambda: self.x.run(["xclip", "-selection", "primary", "-o"]).stdout)

    def test_a_number_is_changed_in_a_contact_and_in_an_entry_of_another_group(self):
        before = self.files()
        for _ in range(3):  # a click that reached a window still settling is repeated
            self.x.click_control("GlobChangeBtn")
            if wait_for(lambda: len(self.dialogs()) == 1, timeout=10):
                break
        self.assertEqual(len(self.dialogs()), 1, "no change dialog")
        dialog = self.dialogs()[0]
        self.assertTrue(wait_for(lambda: self.x.active_window() == dialog))

        self.x.click_control("OldN")
        self.x.run(["xdotool", "type", "--delay", "30", "(555) 1-234"])
        self.x.click_control("NewN")
        self.x.run(["xdotool", "type", "--delay", "30", "  555 9876"])
        self.x.click_control("OKN")

        boxes = lambda: [w for w in self.dialogs() if w != dialog]
        self.assertTrue(wait_for(lambda: len(boxes()) == 1, timeout=30), "no message")
        message = boxes()[0]
        self.assertTrue(wait_for(lambda: self.x.active_window() == message))
        self.assertEqual(self.message_text(), " 2 changes made.")
        self.x.key("Return")
        self.assertTrue(wait_for(lambda: boxes() == []), "message stayed")

        expected = dict(before)
        for name, at in (("Group0.dat", 3 * RECORD + NUMBER_AT),
                         ("Group57.dat", 10 * RECORD + EXTRA_NUMBERS_AT + 5 * 60)):
            data = bytearray(expected[name])
            data[at:at + 60] = field("555 9876")
            expected[name] = bytes(data)
        self.assertNotEqual(expected, before)
        self.assertEqual(self.files(), expected)
        self.assertEqual(self.dialogs(), [dialog], "the dialog stays open")

        self.x.close(dialog)
        self.assertTrue(wait_for(lambda: self.dialogs() == []), "the close box did not close it")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
