"""The Options end to end: a new activation key and quick help switched off
take effect at once in the running program."""

import os
import struct
import subprocess
import sys
import unittest

from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
OPTIONS = "^ Options$"
ABOUT = "^ Korrimo$"


class OptionsTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)

    def setting(self, offset):
        with open(os.path.join(self.x.private_folder, "Dial.ini"), "rb") as f:
            return struct.unpack_from("<h", f.read(), offset)[0]

    def click_until(self, control, done, what):
        """Clicks until `done()`: a click that reached a window still settling
        is repeated, which changes nothing once it has taken effect."""
        for _ in range(3):
            self.x.click_control(control)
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
        self.show_from_tray()

        help_panel = self.x.control_rect("HelpFrame")
        self.click_until("OptionsBtn",
                         lambda: self.x.managed_window(OPTIONS) is not None, "no Options")
        self.click_until("FunctionOption(7)", lambda: self.setting(20) == 7, "F7 not saved")
        self.click_until("HelpOnOff(1)", lambda: self.setting(16) == 1, "Off not saved")
        self.click_until("OKBtn", lambda: not self.x.windows(OPTIONS, visible=True),
                         "Options stayed")

        # The large "Minimize" button now stands where the help panel was.
        self.assertEqual(self.x.control_rect("MinimizeBtn"), help_panel)
        self.assertIsNone(self.x.control("HelpFrame", timeout=0))
        self.click_until("MinimizeBtn", lambda: self.x.main_window() is None,
                         "the minimise button did not minimise")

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
        for title, button in ((OPTIONS, "OptionsBtn"), (ABOUT, "UpgradesBtn")):
            with self.subTest(dialog=title):
                self.click_until(button, lambda: self.x.managed_window(title) is not None,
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
