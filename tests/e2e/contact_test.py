"""Creating a contact and dialling and mailing it from the preview, end to end:
the real binary, a modem on a pseudo-terminal, and a recording xdg-open."""

import os
import stat
import sys
import unittest

from fixtures import PtyModem
from xsession import XSession, stands_on, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")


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

    def test_create_a_contact_then_dial_and_mail_it_from_the_preview(self):
        self.x.korrimo(self.env)
        self.assertTrue(wait_for(lambda: self.x.main_window() is not None))

        self.x.click_control("Pal1(0)")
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
        self.x.move_to("Pal1(5)")
        self.x.move_to("Pal1(0)")
        # The hover lays both buttons over the name.
        for button in ("DialButton", "EmailButton"):
            self.assertTrue(stands_on(self.x.control_rect(button), self.x.control_rect("Pal1(0)")),
                            button)
        self.x.click_control("DialButton")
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

        self.x.click_control("EmailButton")
        self.assertTrue(wait_for(lambda: os.path.exists(self.record)), "no mail hand-off")
        with open(self.record) as f:
            self.assertEqual(f.read(), "mailto:ann@example.org\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
