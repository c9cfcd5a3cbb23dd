"""The Options end to end: a new activation key and quick help switched off
take effect at once in the running program."""

import os
import re
import subprocess
import struct
import sys
import unittest

from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
TWIPS = 15  # Xvfb's 96 dpi
OPTIONS = "^ Options$"
ABOUT = "^ Korrimo$"
# Places in twips: the main window's "Options" and "Upgrades" buttons and help
# panel (inside ControlsFrame at 8172, 36), and the Options dialog's "F7",
# "Off" and "Close".
OPTIONS_BUTTON = (8172 + 72 + 582, 36 + 5940 + 186)
UPGRADES_BUTTON = (8172 + 1260 + 582, 36 + 5940 + 186)
HELP_PANEL = (8172 + 72 + 1752, 36 + 108 + 1356)
F7_BUTTON = (132 + 696 + 5 * 396 + 192, 996 + 288 + 168)
OFF_BUTTON = (72 + 4572 + 384, 108 + 174)
CLOSE_BUTTON = (7272 + 1662, 4308 + 294)


class OptionsTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)

    def setting(self, offset):
        with open(os.path.join(self.x.private_folder, "Dial.ini"), "rb") as f:
            return struct.unpack_from("<h", f.read(), offset)[0]

    def origin(self, window):
        """The window's client area on the screen (xdotool counts a
        reparented window's frame twice)."""
        out = self.x.run(["xwininfo", "-id", str(window)]).stdout
        x = re.search(r"Absolute upper-left X:\s+(-?\d+)", out)
        y = re.search(r"Absolute upper-left Y:\s+(-?\d+)", out)
        return int(x.group(1)), int(y.group(1))

    def click(self, window, place):
        x, y = self.origin(window)
        self.x.run(["xdotool", "mousemove", str(x + place[0] // TWIPS),
                    str(y + place[1] // TWIPS)])
        self.x.run(["xdotool", "click", "1"])

    def click_until(self, window, place, done, what):
        """Clicks until `done()`: a click that reached a window still settling
        is repeated, which changes nothing once it has taken effect."""
        for _ in range(3):
            self.click(window, place)
            if wait_for(done, timeout=10):
                return
        self.fail(what)

    def show_from_tray(self):
        icon = self.x.settled_tray_icon()
        self.assertIsNotNone(icon, "no tray icon")
        self.x.click_window(icon, button=1)
        window = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"))
        self.assertIsNotNone(window, "the icon did not show the window")
        return window

    def test_a_new_function_key_and_quick_help_off_take_effect_at_once(self):
        self.x.write_settings(HotKeyChoice=5, QuickHelpMode=0)
        self.x.korrimo()
        main = self.show_from_tray()

        self.click_until(main, OPTIONS_BUTTON,
                         lambda: self.x.managed_window(OPTIONS) is not None, "no Options")
        options = self.x.managed_window(OPTIONS)
        self.click_until(options, F7_BUTTON, lambda: self.setting(20) == 7, "F7 not saved")
        self.click_until(options, OFF_BUTTON, lambda: self.setting(16) == 1, "Off not saved")
        self.click_until(options, CLOSE_BUTTON,
                         lambda: not self.x.windows(OPTIONS, visible=True), "Options stayed")

        # The large "Minimize" button now stands where the help panel was.
        self.click_until(main, HELP_PANEL, lambda: self.x.main_window() is None,
                         "the help panel's place did not minimise")

        keylog = subprocess.Popen(["xev", "-event", "keyboard", "-name", "keylog"],
                                  env=self.x.env, stdout=subprocess.PIPE, text=True)
        self.x.procs.append(keylog)
        log_window = wait_for(lambda: self.x.managed_window("^keylog$"))
        self.assertTrue(log_window, "no key log window")
        self.x.run(["xdotool", "windowactivate", "--sync", str(log_window)])
        self.x.key("F5")
        self.x.key("F7")
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None),
                        "F7 did not show the main window")
        keylog.terminate()
        seen = keylog.communicate(timeout=10)[0]
        self.assertIn("F5", seen, "F5 is still taken from other programs")
        self.assertNotIn("F7", seen, "F7 reached the other program")

    def test_a_minimised_dialog_comes_back_and_its_close_box_closes_it(self):
        self.x.write_settings(HotKeyChoice=5)
        self.x.korrimo()
        main = self.show_from_tray()
        for title, button in ((OPTIONS, OPTIONS_BUTTON), (ABOUT, UPGRADES_BUTTON)):
            with self.subTest(dialog=title):
                self.click_until(main, button, lambda: self.x.managed_window(title) is not None,
                                 "not opened")
                dialog = self.x.managed_window(title)
                self.assertTrue(self.x.asks_for_no_minimise_or_maximise(dialog))
                # Openbox offers a minimise button all the same, and takes the
                # main window with the dialog.
                self.x.run(["xdotool", "windowminimize", str(dialog)])
                self.assertTrue(wait_for(lambda: self.x.iconic(dialog)), "not minimised")
                self.x.key("F5")
                self.assertTrue(wait_for(lambda: self.x.managed(dialog)
                                         and self.x.active_window() == dialog),
                                "the dialog did not come back")
                self.assertTrue(wait_for(lambda: self.x.managed(main)), "no main window")
                # The About box has no close box of its own design; the one
                # openbox draws acts as its "Close".
                self.x.close(dialog)
                self.assertTrue(wait_for(lambda: not self.x.windows(title, visible=True)),
                                "the close box left it open")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
