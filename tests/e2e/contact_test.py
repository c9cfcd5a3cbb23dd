"""Creating a contact and dialling and mailing it from the preview, end to end:
the real binary, a modem on a pseudo-terminal, and a recording xdg-open."""

import os
import stat
import sys
import threading
import unittest

from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")
TWIPS = 15  # Xvfb's 96 dpi


class PtyModem:
    """Answers OK to every AT command and records the command lines."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.device = os.ttyname(self.slave)
        self.commands = []
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        line = b""
        while True:
            try:
                data = os.read(self.master, 256)
            except OSError:
                return
            if not data:
                return
            for byte in data:
                if byte in (13, 10):
                    if line:
                        self.commands.append(line.decode("latin-1"))
                        if line.upper().startswith(b"AT"):
                            os.write(self.master, b"\r\nOK\r\n")
                    line = b""
                else:
                    line += bytes([byte])

    def close(self):
        os.close(self.master)
        os.close(self.slave)


class ContactTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        self.modem = PtyModem()
        self.addCleanup(self.modem.close)
        tools = os.path.join(self.x.root, "tools")
        os.makedirs(tools)
        self.record = os.path.join(self.x.root, "xdg-open.args")
        recorder = os.path.join(tools, "xdg-open")
        with open(recorder, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' % self.record)
        os.chmod(recorder, stat.S_IRWXU)
        self.env = {"KORRIMO_SERIAL_DEVICES": self.modem.device,
                    "PATH": tools + os.pathsep + os.environ["PATH"]}

    def point(self, twips_x, twips_y):
        """Moves the pointer to a place in the main window given in twips."""
        x, y = self.x.origin(self.window)
        self.x.run(["xdotool", "mousemove", str(x + twips_x // TWIPS), str(y + twips_y // TWIPS)])

    def slot_centre(self, slot):
        # Column 1: box at 36, slot at 36, 432 + 252 * slot; the 96-dpi layout
        # moves rows 0 and 1 up by 30 twips.
        return 36 + 36 + 600, 36 + 432 + 252 * slot - 30 + 120

    def test_create_a_contact_then_dial_and_mail_it_from_the_preview(self):
        self.x.korrimo(self.env)
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None))
        self.window = self.x.main_window()

        self.point(*self.slot_centre(0))
        self.x.run(["xdotool", "click", "1"])
        self.assertTrue(wait_for(lambda: self.x.windows("^Contact", visible=True)), "no editor")
        self.x.run(["xdotool", "type", "--delay", "30", "Ann Smith"])
        self.x.key("Return")
        self.x.run(["xdotool", "type", "--delay", "30", "(555) 123-4"])
        self.x.key("Return")
        self.x.run(["xdotool", "type", "--delay", "30", "ann@example.org"])
        self.x.key("Escape")
        self.assertTrue(wait_for(lambda: not self.x.windows("^Contact", visible=True)))
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None))

        # Another slot first: the preview skips the slot it already shows.
        self.point(*self.slot_centre(5))
        self.point(*self.slot_centre(0))
        dial_x = 36 + 36 + 2568 - 612 - 612 + 306
        email_x = 36 + 36 + 2568 - 612 + 306
        button_y = 36 + 432 - 30 + 30 + 120
        self.point(dial_x, button_y)
        self.x.run(["xdotool", "click", "1"])
        self.assertTrue(wait_for(lambda: "ATDT5551234;" in self.modem.commands),
                        "modem heard %r" % self.modem.commands)
        # The "Dialing" window shares its title with message boxes: act on it by
        # id, and only once the window manager has taken it in, or the close
        # request has nobody to reach.
        self.assertTrue(self.x.close_dialing_window(), "no dialing window")
        # The window ends the wait by itself after 15 s at most; a slow machine
        # makes this slower, never wrong.
        self.assertTrue(wait_for(lambda: "ATH" in self.modem.commands, timeout=15 + 15),
                        "modem heard %r" % self.modem.commands)
        self.assertEqual(self.modem.commands[:2], ["ATZ", "AT"])

        self.point(email_x, button_y)
        self.x.run(["xdotool", "click", "1"])
        self.assertTrue(wait_for(lambda: os.path.exists(self.record)), "no mail hand-off")
        with open(self.record) as f:
            self.assertEqual(f.read(), "mailto:ann@example.org\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
