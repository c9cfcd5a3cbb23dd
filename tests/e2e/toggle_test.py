"""korrimo --toggle and --show, as a desktop's own key binding calls them:
the running copy shows its window, or hides it when it is in front; with no
copy running, the command starts one with its window shown."""

import os
import sys
import unittest

from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")


class ToggleTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        self.program = os.path.join(self.x.prog, "korrimo")
        # Not a first start: the program starts hidden in the tray.
        self.x.write_settings(HotKeyChoice=1)

    def ask(self, option):
        """Runs the command against the running copy; it ends at once."""
        done = self.x.run([self.program, option])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")

    def shown_in_front(self):
        window = self.x.main_window()
        return window is not None and self.x.active_window() == window

    def hidden(self):
        return self.x.main_window() is None and self.x.main_window(visible=False) is not None

    def settled(self):
        state = self.x.run(["xprop", "-id", str(self.x.main_window()), "_NET_WM_STATE"]).stdout
        return "_NET_WM_STATE_ABOVE" not in state

    def one_copy(self):
        self.assertEqual(len(self.x.windows("^ Korrimo {10}")), 1)

    def test_toggle_and_show_reach_the_running_copy(self):
        self.x.korrimo()
        self.assertTrue(wait_for(lambda: self.x.tray_icon() is not None), "no tray icon")
        self.assertTrue(self.hidden(), "a later start showed the window")

        self.ask("--toggle")
        self.assertTrue(wait_for(self.shown_in_front), "--toggle did not bring the window forward")
        self.assertTrue(wait_for(self.settled), "the window stays kept above")
        self.ask("--toggle")
        self.assertTrue(wait_for(self.hidden), "--toggle did not hide the window in front")

        for _ in range(2):
            self.ask("--show")
            self.assertTrue(wait_for(self.shown_in_front), "--show did not show the window")
        self.one_copy()

        # Shown but behind another program's window, both bring it forward.
        other = self.x.spawn(["xev", "-name", "other"])
        self.assertTrue(wait_for(lambda: self.x.windows("^other$", visible=True)))
        other_window = self.x.windows("^other$", visible=True)[0]

        for option in ("--toggle", "--show"):
            # Korrimo's activation is over once its window is no longer kept
            # above; until then it would take the focus back.
            self.assertTrue(wait_for(self.settled), "the window stays kept above")
            self.x.run(["xdotool", "windowactivate", "--sync", str(other_window)])
            self.assertTrue(wait_for(lambda: self.x.active_window() == other_window))
            self.assertIsNotNone(self.x.main_window(), "the window went with the other's focus")
            self.ask(option)
            self.assertTrue(wait_for(self.shown_in_front), "%s hid the window behind" % option)
        other.terminate()

    def test_with_no_copy_running_both_start_one_shown(self):
        for option in ("--toggle", "--show"):
            with self.subTest(option=option):
                self.x.write_settings(HotKeyChoice=1)
                copy = self.x.spawn([self.program, option])
                self.assertTrue(wait_for(self.shown_in_front),
                                "%s started no shown window" % option)
                self.assertIsNone(copy.poll(), "the started copy ended")
                self.ask("--show")  # the new copy listens
                self.one_copy()
                copy.terminate()
                self.assertTrue(wait_for(lambda: copy.poll() is not None))
                self.assertTrue(wait_for(lambda: self.x.main_window(visible=False) is None))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
