"""The resident program end to end: the real binary in a real X session."""

import os
import re
import struct
import subprocess
import sys
import unittest

from xsession import SCREEN, XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
CAPTION = re.compile(r"^ Korrimo {10}(Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day  \d{1,2}(st|nd|rd|th) "
                     r"[A-Z][a-z]{2} \d\d   \d{1,2}:\d\d$")


class ResidentTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)

    def start_first_copy(self):
        proc = self.x.korrimo()
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None),
                        "the main window never appeared")
        return proc

    def test_first_start_shows_the_window_centred_and_creates_the_files(self):
        self.start_first_copy()
        window = self.x.main_window()
        self.assertRegex(self.x.title(window), CAPTION)
        x, y, w, h = self.x.geometry(window)
        # Centred with its frame, which the window manager adds around it.
        self.assertLess(abs((x + w // 2) - SCREEN[0] // 2), 20)
        self.assertLess(abs((y + h // 2) - SCREEN[1] // 2), 30)
        dial_ini = os.path.join(self.x.private_folder, "Dial.ini")
        self.assertEqual(os.path.getsize(dial_ini), 42)
        # As root the system folder is writable, so the common data set is chosen;
        # as any other user, the private one.
        folder = self.x.common_folder if os.geteuid() == 0 else self.x.private_folder
        self.assertEqual(os.path.getsize(os.path.join(folder, "Groupnames.dat")), 6800)
        for g in range(3):
            self.assertEqual(os.path.getsize(os.path.join(folder, "Group%d.dat" % g)), 143520)
        self.assertEqual(os.stat(self.x.private_folder).st_mode & 0o777, 0o700)
        self.assertEqual(os.stat(dial_ini).st_mode & 0o777, 0o600)

    def test_a_later_start_shows_only_the_tray_icon(self):
        self.x.write_settings(HotKeyChoice=1)
        self.x.korrimo()
        self.assertTrue(wait_for(lambda: self.x.tray_icon() is not None), "no tray icon")
        self.assertIsNotNone(self.x.main_window(visible=False))
        self.assertIsNone(self.x.main_window(visible=True))

    def test_a_second_copy_brings_the_hidden_first_forward_and_ends(self):
        self.x.write_settings(HotKeyChoice=1)
        first = self.x.korrimo()
        self.assertTrue(wait_for(lambda: self.x.tray_icon() is not None))
        second = self.x.korrimo()
        self.assertEqual(second.wait(60), 0)
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None),
                        "the first copy did not come forward")
        window = self.x.main_window()
        self.assertTrue(wait_for(lambda: self.x.active_window() == window))
        self.assertIsNone(first.poll())
        # The first copy knows it is shown: its close box hides it again.
        self.x.run(["wmctrl", "-i", "-c", hex(window)])
        self.assertTrue(wait_for(lambda: self.x.main_window() is None))
        self.assertIsNone(first.poll())

    def test_the_function_key_toggles_the_window_and_is_swallowed(self):
        self.x.write_settings(HotKeyChoice=5)
        self.x.korrimo()
        self.assertTrue(wait_for(lambda: self.x.tray_icon() is not None))
        keylog = subprocess.Popen(["xev", "-event", "keyboard", "-name", "keylog"],
                                  env=self.x.env, stdout=subprocess.PIPE, text=True)
        self.x.procs.append(keylog)
        self.assertTrue(wait_for(lambda: self.x.windows("^keylog$", visible=True)))
        log_window = self.x.windows("^keylog$", visible=True)[0]
        self.x.run(["xdotool", "windowactivate", "--sync", str(log_window)])
        self.x.key("a")
        self.x.key("F5")
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None), "F5 did not show it")
        window = self.x.main_window()
        self.assertTrue(wait_for(lambda: self.x.active_window() == window))
        self.x.key("F5")
        self.assertTrue(wait_for(lambda: self.x.main_window() is None), "F5 did not hide it")
        keylog.terminate()
        seen = keylog.communicate(timeout=5)[0]
        self.assertIn("(keysym 0x61, a)", seen)
        self.assertNotIn("F5", seen)

    def test_the_tray_menu_close_ends_the_program(self):
        self.x.write_settings(HotKeyChoice=1)
        proc = self.x.korrimo()
        self.x.click_window(self.x.settled_tray_icon(), button=1)
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None), "left click")
        self.x.click_window(self.x.tray_icon(), button=3)
        menu = wait_for(self.x.tray_menu)
        self.assertTrue(menu, "no tray menu")
        # "Close" is the first entry.
        self.x.click_window(menu, dx=20, dy=10)
        self.assertEqual(proc.wait(60), 0)
        self.assertIsNone(self.x.tray_icon())

    def test_of_two_copies_started_together_exactly_one_stays(self):
        self.x.write_settings(HotKeyChoice=1)
        for _ in range(3):
            first, second = self.x.korrimo(), self.x.korrimo()
            # One of them is turned away at once; the other takes the tray.
            self.assertTrue(wait_for(lambda: (first.poll() is None) != (second.poll() is None)),
                            "both stayed or both ended")
            ended, stayed = (first, second) if first.poll() is not None else (second, first)
            self.assertEqual(ended.wait(), 0)
            self.assertTrue(wait_for(lambda: self.x.tray_icon() is not None), "no tray icon")
            self.assertTrue(wait_for(lambda: self.x.main_window(visible=False) is not None))
            self.assertIsNone(stayed.poll())
            stayed.terminate()
            self.assertEqual(stayed.wait(60), 0)
            self.assertTrue(wait_for(lambda: self.x.tray_icon() is None))

    def test_the_window_comes_back_where_its_frame_was_left(self):
        for left, top in ((3000, 3000), (0, 0)):
            self.x.write_settings(HotKeyChoice=1, WindowLeft=left, WindowTop=top)
            for _ in range(3):
                proc = self.show_from_tray()
                window = self.x.main_window()
                self.assertTrue(wait_for(lambda: self.frame_corner(window) == (left // 15, top // 15)),
                                "frame at %r" % (self.frame_corner(window),))
                proc.terminate()
                self.assertEqual(proc.wait(60), 0)
                with open(os.path.join(self.x.private_folder, "Dial.ini"), "rb") as f:
                    self.assertEqual(struct.unpack("<ii", f.read(8)), (top, left))

    def test_the_first_starts_centred_place_is_where_the_next_start_shows_the_window(self):
        proc = self.start_first_copy()
        window = self.x.main_window()
        self.assertTrue(wait_for(lambda: self.x.managed(window)), "not managed")
        corner = self.frame_corner(window)
        self.assertNotEqual(corner, (0, 0))
        # Saved within a second of being shown, as a moved window's place is.
        self.assertTrue(wait_for(lambda: self.saved_place() == (corner[0] * 15, corner[1] * 15)),
                        "saved %r for %r" % (self.saved_place(), corner))
        proc.terminate()
        self.assertEqual(proc.wait(10), 0)
        self.show_from_tray()
        window = self.x.main_window()
        self.assertTrue(wait_for(lambda: self.x.managed(window)
                                 and self.frame_corner(window) == corner),
                        "frame at %r" % (self.frame_corner(window),))

    def test_minimised_by_the_window_manager_the_window_is_hidden_without_a_trace(self):
        self.x.write_settings(HotKeyChoice=1)
        self.show_from_tray()
        window = self.x.main_window()
        self.x.run(["xdotool", "windowminimize", str(window)])
        self.assertTrue(wait_for(lambda: self.x.main_window() is None), "still shown")
        # Nothing maps it again: no dead frame comes back.
        self.assertFalse(wait_for(lambda: self.x.main_window() is not None, timeout=1.5))
        self.assertIn("IsUnMapped", self.x.run(["xwininfo", "-id", str(window)]).stdout)
        self.assertIsNotNone(self.x.tray_icon())
        self.show_from_tray(start=False)
        self.assertEqual(self.x.main_window(), window)

    def show_from_tray(self, start=True):
        proc = self.x.korrimo() if start else None
        icon = self.x.settled_tray_icon()
        self.assertIsNotNone(icon, "no tray icon")
        self.x.click_window(icon, button=1)
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None),
                        "the icon did not show the window")
        return proc

    def frame_corner(self, window):
        """The top-left corner of the frame the window manager draws around the window."""
        out = self.x.run(["xwininfo", "-id", str(window)]).stdout
        values = dict(line.strip().split(":  ") for line in out.splitlines() if "Absolute" in line)
        extents = self.x.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]).stdout
        left, _, top, _ = [int(v) for v in extents.split("=")[1].split(",")]
        return (int(values["Absolute upper-left X"]) - left,
                int(values["Absolute upper-left Y"]) - top)

    def saved_place(self):
        """WindowLeft and WindowTop from Dial.ini, in twips."""
        with open(os.path.join(self.x.private_folder, "Dial.ini"), "rb") as f:
            top, left = struct.unpack("<ii", f.read(8))
        return left, top


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
