"""Moving, copying and deleting contacts and groups, and the header clicks, with
the mouse, end to end: the real binary, xdotool's press, move and release, and
the files afterwards."""

import os
import struct
import sys
import time
import unittest

from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
TWIPS = 15  # Xvfb's 96 dpi
RECORD = 4784
WHITE = 0x00FFFFFF


def field(text):
    return text.encode("cp1252").ljust(60, b" ")


def record(colour=WHITE, name="", number="", email="", extras=()):
    """One contact record; `extras` is a list of (colour, name, number, e-mail)."""
    extras = list(extras) + [(WHITE, "", "", "")] * (25 - len(extras))
    data = struct.pack("<i", colour) + field(name) + field(number) + field(email)
    data += b"".join(struct.pack("<i", e[0]) for e in extras)
    for i in (1, 2, 3):
        data += b"".join(field(e[i]) for e in extras)
    assert len(data) == RECORD
    return data


def column_x(column):
    return (36, 2736, 5436)[column - 1] + 36 + 1284


def slot_y(slot):
    # Rows are set off in blocks of five at 96 dpi: rows 0 and 1 sit 30 twips
    # higher, rows 2 to 6 15 twips higher, and so on.
    return 36 + 432 + 252 * slot - 30 + 15 * ((slot + 3) // 5) + 120


HEADER_Y = 36 + 36 + 168
TRASH = (8172 + 72 + 1752, 36 + 6408 + 780)


class DragTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        # The first start works on the common data set as root (it may write the
        # system folders), on the private one otherwise.
        self.folder = self.x.common_folder if os.geteuid() == 0 else self.x.private_folder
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

    def move_to(self, twips):
        x, y = self.x.origin(self.window)
        self.x.run(["xdotool", "mousemove", str(x + twips[0] // TWIPS),
                    str(y + twips[1] // TWIPS)])

    def drag(self, start, end, button=1):
        self.move_to(start)
        self.x.run(["xdotool", "mousedown", str(button)])
        # Several steps, as a hand moves: the first passes the threshold.
        for i in range(1, 6):
            self.move_to((start[0] + (end[0] - start[0]) * i // 5,
                          start[1] + (end[1] - start[1]) * i // 5))
            time.sleep(0.05)
        self.x.run(["xdotool", "mouseup", str(button)])

    def test_move_copy_and_trash_a_contact(self):
        self.drag((column_x(1), slot_y(4)), (column_x(3), slot_y(10)))
        # The source is erased last, after the record and the notes are copied.
        self.assertTrue(wait_for(lambda: self.slot(0, 4) == record()), "not moved")
        self.assertEqual(self.slot(2, 10), self.ann)
        self.assertEqual(self.read("Group2.10"), b"Ann's notes\r\n\xa0\xff")
        self.assertFalse(os.path.exists(os.path.join(self.folder, "Group0.4")))

        self.drag((column_x(3), slot_y(10)), (column_x(2), slot_y(0)), button=3)
        copied = os.path.join(self.folder, "Group1.0")
        self.assertTrue(wait_for(lambda: os.path.exists(copied)), "not copied")
        self.assertEqual(self.slot(1, 0), self.ann)
        self.assertEqual(self.slot(2, 10), self.ann)
        self.assertEqual(self.read("Group1.0"), self.read("Group2.10"))

        self.drag((column_x(1), slot_y(5)), TRASH)
        self.assertTrue(wait_for(lambda: self.slot(0, 5) == record()), "not erased")

    def test_a_header_on_another_swaps_the_columns_and_the_trash_deletes_a_group(self):
        self.drag((column_x(1), HEADER_Y), (column_x(3), HEADER_Y))
        self.assertTrue(wait_for(lambda: self.shown_groups() == (2, 1, 0)), "columns not swapped")

        self.drag((column_x(3), HEADER_Y), TRASH)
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
        self.move_to(start)
        self.x.run(["xdotool", "mousedown", str(button)])
        for i in range(1, 4):
            self.move_to((start[0] + 150 * i, start[1] + 150 * i))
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
        self.interrupt_drag((column_x(1), slot_y(4)), 1, away)
        # The click creates a contact there, as always: the old drag is gone.
        self.move_to((column_x(3), slot_y(10)))
        self.x.run(["xdotool", "click", "1"])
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
        self.interrupt_drag((column_x(1), HEADER_Y), 3)
        self.move_to(TRASH)
        self.x.run(["xdotool", "click", "1"])
        # A drag after the click works, which shows that the click was handled.
        self.drag((column_x(1), slot_y(5)), (column_x(2), slot_y(3)))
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
        self.move_to((column_x(1), HEADER_Y))
        self.x.run(["xdotool", "click", "1"])
        self.assertTrue(wait_for(lambda: self.x.active_window() not in (None, self.window)),
                        "no name dialog")
        self.x.run(["xdotool", "type", "--delay", "30", "Family <b>"])
        self.x.key("Return")
        names = os.path.join(self.folder, "Groupnames.dat")
        self.assertTrue(wait_for(lambda: self.read("Groupnames.dat")[:60].rstrip() == b"Family <b>"),
                        "name not stored")
        self.assertEqual(len(self.read("Groupnames.dat")), 6800, names)

        self.assertTrue(wait_for(lambda: self.x.managed(self.window)))
        self.move_to((column_x(2), HEADER_Y))
        self.x.run(["xdotool", "click", "3"])
        picker = wait_for(lambda: self.x.managed_window("^ Korrimo - Choose group for column 2$"),
                          timeout=30)
        self.assertIsNotNone(picker, "no picker")
        x, y = self.x.origin(picker)
        # Group 9 is the tenth item of the first column of names.
        self.x.run(["xdotool", "mousemove", str(x + (492 + 1224) // TWIPS),
                    str(y + (60 + 300 * 9 + 144) // TWIPS), "click", "1"])
        self.assertTrue(wait_for(lambda: self.shown_groups() == (0, 9, 2)), "group 9 not shown")
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
