"""Moving, copying and deleting contacts and groups, and the header clicks, with
the mouse, end to end: the real binary, xdotool's press, move and release, and
the files afterwards."""

import os
import struct
import sys
import time
import unittest

from fixtures import RECORD, WHITE, record
from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")


class DragTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        self.folder = self.x.data_folder
        os.makedirs(self.folder, exist_ok=True)
        self.ann = record(0x000000FF, "Ann Smith", "555 1234", "ann@example.org",
                          [(0x0000FF00, "Extra %d" % i, str(100 + i), "x%d@e.org" % i)
                           for i in range(25)])
        group0 = [record() for _ in range(30)]
        group0[4] = self.ann
        group0[5] = record(WHITE, "Bob", "1", "")
        self.write("Group0.dat", b"".join(group0))
        self.write("Group0.4", b"Ann's notes\r\n\xa0\xff")
        self.x.korrimo()
        # The managed one: a window found before the window manager took it
        # in may not be the one it manages.
        self.window = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"))
        self.assertIsNotNone(self.window, "no managed main window")

    def write(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as f:
            return f.read()

    def slot(self, group, slot):
        """The record, or None while the group file is away (a group deletion
        removes it before the columns create it again)."""
        try:
            return self.read("Group%d.dat" % group)[slot * RECORD:(slot + 1) * RECORD]
        except FileNotFoundError:
            return None

    def test_move_copy_and_trash_a_contact(self):
        self.x.drag_control("Pal1(4)", "Pal3(10)")
        # The source is erased last, after the record and the notes are copied.
        self.assertTrue(wait_for(lambda: self.slot(0, 4) == record()), "not moved")
        self.assertEqual(self.slot(2, 10), self.ann)
        self.assertEqual(self.read("Group2.10"), b"Ann's notes\r\n\xa0\xff")
        self.assertFalse(os.path.exists(os.path.join(self.folder, "Group0.4")))

        self.x.drag_control("Pal3(10)", "Pal2(0)", button=3)
        # The record is written last, after the notes are in place.
        self.assertTrue(wait_for(lambda: self.slot(1, 0) == self.ann), "not copied")
        self.assertEqual(self.slot(2, 10), self.ann)
        self.assertEqual(self.read("Group1.0"), self.read("Group2.10"))

        self.x.drag_control("Pal1(5)", "Trash")
        self.assertTrue(wait_for(lambda: self.slot(0, 5) == record()), "not erased")

    def test_a_header_on_another_swaps_the_columns_and_the_trash_deletes_a_group(self):
        self.x.drag_control("Pal1Head", "Pal3Head")
        self.assertTrue(wait_for(lambda: self.shown_groups() == (2, 1, 0)), "columns not swapped")

        self.x.drag_control("Pal3Head", "Trash")
        self.assertTrue(wait_for(lambda: self.slot(0, 4) == record()), "group not deleted")
        self.assertFalse(os.path.exists(os.path.join(self.folder, "Group0.4")))
        self.assertTrue(wait_for(lambda: self.slot(0, 29) == record()), "not recreated blank")


    def interrupt_drag(self, start, button, away="close"):
        """Presses on `start` and moves far enough to start a drag; then, with
        the button held, the window goes: "close" hides it with its close box,
        "desktop" switches to another desktop, which ends the program's grab
        of the pointer without a word to it. The button is released elsewhere,
        and the window comes back: a second copy shows it, or the first desktop
        is shown again."""
        x, y = self.x.point(start)
        self.x.move_to((x, y))
        self.x.run(["xdotool", "mousedown", str(button)])
        for i in range(1, 4):
            self.x.move_to((x + 10 * i, y + 10 * i))
            time.sleep(0.05)
        if away == "close":
            self.x.close(self.window)
        else:
            self.x.run(["wmctrl", "-s", "1"])
        self.assertTrue(wait_for(lambda: self.x.main_window() is None), "still shown")
        self.x.run(["xdotool", "mousemove", "5", "5", "mouseup", str(button)])
        if away == "close":
            self.assertEqual(self.x.korrimo().wait(60), 0)
        else:
            self.x.run(["wmctrl", "-s", "0"])
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None), "not shown again")
        self.assertTrue(wait_for(lambda: self.x.managed(self.window)))

    def click_an_empty_slot_after_an_interrupted_drag(self, away):
        self.interrupt_drag("Pal1(4)", 1, away)
        # The click creates a contact there, as always: the old drag is gone.
        self.x.click_control("Pal3(10)")
        editor = lambda: self.x.windows("^Contact", visible=True)
        self.assertTrue(wait_for(lambda: editor() or self.slot(0, 4) != self.ann), "no editor")
        self.assertEqual(self.slot(0, 4), self.ann)
        self.assertEqual(self.slot(2, 10), record())
        self.assertTrue(editor(), "no editor")

    def test_a_drag_interrupted_by_hiding_the_window_drops_nothing_later(self):
        self.click_an_empty_slot_after_an_interrupted_drag("close")

    def test_a_drag_that_lost_the_pointer_to_another_desktop_drops_nothing_later(self):
        self.click_an_empty_slot_after_an_interrupted_drag("desktop")

    def test_a_header_drag_interrupted_by_hiding_the_window_deletes_no_group_later(self):
        self.interrupt_drag("Pal1Head", 3)
        self.x.click_control("Trash")
        # A drag after the click works, which shows that the click was handled.
        self.x.drag_control("Pal1(5)", "Pal2(3)")
        moved = lambda: self.slot(1, 3) not in (None, record())
        self.assertTrue(wait_for(lambda: moved() or self.slot(0, 4) != self.ann), "no move")
        self.assertEqual(self.slot(0, 4), self.ann)
        self.assertEqual(self.read("Group0.4"), b"Ann's notes\r\n\xa0\xff")
        self.assertEqual(self.slot(1, 3), record(WHITE, "Bob", "1", ""))

    def shown_groups(self):
        """The shown groups of the active data set, as Dial.ini holds them."""
        with open(os.path.join(self.x.private_folder, "Dial.ini"), "rb") as f:
            fields = struct.unpack("<ii17h", f.read())
        return fields[3:6] if os.geteuid() == 0 else fields[16:19]

    def test_header_clicks_name_a_group_and_put_another_group_in_a_column(self):
        self.x.click_control("Pal1Head")
        self.assertTrue(wait_for(lambda: self.x.active_window() not in (None, self.window)),
                        "no name dialog")
        self.x.run(["xdotool", "type", "--delay", "30", "Family <b>"])
        self.x.key("Return")
        names = os.path.join(self.folder, "Groupnames.dat")
        self.assertTrue(wait_for(lambda: self.read("Groupnames.dat")[:60].rstrip() == b"Family <b>"),
                        "name not stored")
        self.assertEqual(len(self.read("Groupnames.dat")), 6800, names)

        self.assertTrue(wait_for(lambda: self.x.managed(self.window)))
        self.x.click_control("Pal2Head", button=3)
        picker = wait_for(lambda: self.x.managed_window("^ Korrimo - Choose group for column 2$"),
                          timeout=30)
        self.assertIsNotNone(picker, "no picker")
        self.x.click_control("Item(9)", window="PickGroup")
        self.assertTrue(wait_for(lambda: self.shown_groups() == (0, 9, 2)), "group 9 not shown")
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
