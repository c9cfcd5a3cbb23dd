"""The global number change end to end: opened from the main window's button,
it changes a number held by a contact and by an additional entry of a group no
column shows, reports the count, and changes nothing else in any file."""

import os
import sys
import unittest

from drag_test import RECORD, record
from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
TWIPS = 15  # Xvfb's 96 dpi
DIALOG = "^ Korrimo$"  # the main window's title goes on with blanks and the clock
# Places in twips: the main window's "Number/Address Changes" button (inside
# ControlsFrame at 8172, 36), and in the dialog the number frame's boxes and OK.
CHANGES_BUTTON = (8172 + 72 + 1176, 36 + 5472 + 186)
OLD_NUMBER = (120 + 240 + 1206, 60 + 720 + 168)
NEW_NUMBER = (120 + 240 + 1206, 60 + 1560 + 168)
OK_NUMBER = (120 + 240 + 1206, 60 + 2196 + 210)
NUMBER_AT = 64  # the main entry's number in a record
EXTRA_NUMBERS_AT = 1784


def number_field(text):
    return text.encode("cp1252").ljust(60, b" ")


class GlobalChangeTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        self.folder = self.x.common_folder if os.geteuid() == 0 else self.x.private_folder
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

    def click(self, window, place):
        x, y = self.x.origin(window)
        self.x.run(["xdotool", "mousemove", str(x + place[0] // TWIPS),
                    str(y + place[1] // TWIPS)])
        self.x.run(["xdotool", "click", "1"])

    def dialogs(self):
        return [w for w in self.x.windows(DIALOG, visible=True) if self.x.managed(w)]

    def message_text(self, box):
        """The message's text: a triple click on it selects its line, which X
        then holds as the primary selection. The text stands at the top, right
        of the icon; the places are tried until one selects it."""
        _, _, width, _ = self.x.geometry(box)
        x, y = self.x.origin(box)
        for dy in (20, 16, 24, 12):
            for dx in (width * 2 // 3, width // 2):
                self.x.run(["xdotool", "mousemove", str(x + dx), str(y + dy)])
                self.x.run(["xdotool", "click", "--repeat", "3", "--delay", "80", "1"])
                selected = wait_for(lambda: self.x.run(
                    ["xclip", "-selection", "primary", "-o"]).stdout, timeout=2)
                if selected:
                    return selected
        return None

    def test_a_number_is_changed_in_a_contact_and_in_an_entry_of_another_group(self):
        before = self.files()
        for _ in range(3):  # a click that reached a window still settling is repeated
            self.click(self.window, CHANGES_BUTTON)
            if wait_for(lambda: len(self.dialogs()) == 1, timeout=10):
                break
        self.assertEqual(len(self.dialogs()), 1, "no change dialog")
        dialog = self.dialogs()[0]
        self.assertTrue(wait_for(lambda: self.x.active_window() == dialog))

        self.click(dialog, OLD_NUMBER)
        self.x.run(["xdotool", "type", "--delay", "30", "(555) 1-234"])
        self.click(dialog, NEW_NUMBER)
        self.x.run(["xdotool", "type", "--delay", "30", "  555 9876"])
        self.click(dialog, OK_NUMBER)

        boxes = lambda: [w for w in self.dialogs() if w != dialog]
        self.assertTrue(wait_for(lambda: len(boxes()) == 1, timeout=30), "no message")
        message = boxes()[0]
        self.assertTrue(wait_for(lambda: self.x.active_window() == message))
        self.assertEqual(self.message_text(message), " 2 changes made.")
        self.x.key("Return")
        self.assertTrue(wait_for(lambda: boxes() == []), "message stayed")

        expected = dict(before)
        for name, at in (("Group0.dat", 3 * RECORD + NUMBER_AT),
                         ("Group57.dat", 10 * RECORD + EXTRA_NUMBERS_AT + 5 * 60)):
            data = bytearray(expected[name])
            data[at:at + 60] = number_field("555 9876")
            expected[name] = bytes(data)
        self.assertNotEqual(expected, before)
        self.assertEqual(self.files(), expected)
        self.assertEqual(self.dialogs(), [dialog], "the dialog stays open")

        self.x.close(dialog)
        self.assertTrue(wait_for(lambda: self.dialogs() == []), "the close box did not close it")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
