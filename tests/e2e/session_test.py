"""The end of a session with the contact editor open, end to end: whatever way
the program is told to end, the contact being typed is saved first."""

import os
import signal
import sys
import unittest

from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
NAME = "Ann Smith"


class SessionEndTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)

    def saved_name(self):
        try:
            with open(os.path.join(self.x.data_folder, "Group0.dat"), "rb") as f:
                return f.read(64)[4:].decode("cp1252").rstrip(" ")
        except OSError:
            return None

    def open_editor(self):
        """A click on the first slot of the shown main window: the editor."""
        self.x.click_control("Pal1(0)")
        self.assertTrue(wait_for(lambda: self.x.windows("^Contact", visible=True)), "no editor")
        return self.x.windows("^Contact", visible=True)[0]

    def type_into_editor(self):
        """First start, a click on the first slot, and a name typed into the editor."""
        proc = self.x.korrimo()
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None), "no main window")
        editor = self.open_editor()
        self.x.run(["xdotool", "type", "--delay", "30", NAME])
        # The editor's caption follows the name: every key has arrived.
        self.assertTrue(wait_for(lambda: self.x.title(editor) == "Contact - " + NAME),
                        self.x.title(editor))
        self.assertNotEqual(self.saved_name(), NAME)
        return proc

    def test_a_termination_signal_saves_the_open_contact_first(self):
        for sig in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig):
                if os.path.exists(self.x.data_folder):
                    for name in os.listdir(self.x.data_folder):
                        if name.startswith("Group"):
                            os.remove(os.path.join(self.x.data_folder, name))
                proc = self.type_into_editor()
                proc.send_signal(sig)
                self.assertEqual(proc.wait(60), 0)
                self.assertEqual(self.saved_name(), NAME)
                os.remove(os.path.join(self.x.private_folder, "Dial.ini"))  # a first start again

    def test_the_x_server_going_away_saves_the_open_contact_first(self):
        proc = self.type_into_editor()
        xvfb = self.x.procs[0]
        xvfb.kill()
        xvfb.wait(60)
        proc.wait(60)
        self.assertEqual(self.saved_name(), NAME)

    def test_the_tray_menu_closes_the_open_editor_with_its_save(self):
        proc = self.type_into_editor()
        icon = self.x.settled_tray_icon()
        self.assertIsNotNone(icon, "no tray icon")
        # A left click does nothing while the editor is open.
        self.x.click_window(icon, button=1)
        self.x.click_window(icon, button=3)
        menu = wait_for(self.x.tray_menu)
        self.assertTrue(menu, "no tray menu")
        self.assertIsNone(self.x.main_window(), "the left click showed the main window")
        self.x.click_window(menu, dx=20, dy=10)  # "Close", the first entry
        self.assertEqual(proc.wait(60), 0)
        self.assertEqual(self.saved_name(), NAME)

    def test_a_minimised_editor_comes_back_with_the_key_or_the_icon(self):
        self.x.write_settings(HotKeyChoice=5)
        self.x.korrimo()
        # One click: a second one would hide a window that was only slow.
        self.x.click_window(self.x.settled_tray_icon(), button=1)
        self.assertTrue(wait_for(lambda: self.x.managed_window("^ Korrimo {10}")), "no window")
        editor = self.open_editor()
        self.assertTrue(wait_for(lambda: self.x.managed(editor)), "the editor is not managed")
        self.assertTrue(self.x.asks_for_no_minimise_or_maximise(editor))
        for way in ("key", "icon"):
            with self.subTest(way=way):
                # Openbox offers a minimise button all the same.
                self.x.run(["xdotool", "windowminimize", str(editor)])
                self.assertTrue(wait_for(lambda: self.x.iconic(editor)), "not minimised")
                def back():
                    return self.x.managed(editor) and self.x.active_window() == editor
                if way == "key":
                    self.x.key("F5")
                else:
                    self.x.click_window(self.x.settled_tray_icon(), button=1)
                self.assertTrue(wait_for(back), "the editor did not come back")
                # The editor holds the program: the main window stays hidden.
                self.assertIsNone(self.x.main_window())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
