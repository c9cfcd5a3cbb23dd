"""Telephone links and the import end to end: "korrimo tel:..." starts the
program when none runs and dials, hands the number to the running copy
otherwise, refuses letters without touching the modem, and an import from
the terminal goes into the running copy's data set."""

import os
import subprocess
import sys
import unittest

from contact_test import PtyModem
from xsession import XSession, wait_for

BIN_DIR = os.environ.get("KORRIMO_BIN_DIR", "")


class TelTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession(BIN_DIR).start()
        self.addCleanup(self.x.stop)
        self.modem = PtyModem()
        self.addCleanup(self.modem.close)
        self.env = dict(self.x.env, KORRIMO_SERIAL_DEVICES=self.modem.device)
        self.program = os.path.join(self.x.prog, "korrimo")
        self.folder = self.x.common_folder if os.geteuid() == 0 else self.x.private_folder

    def command(self, *args):
        return subprocess.run([self.program, *args], env=self.env, capture_output=True,
                              text=True, timeout=60)

    def dialled(self, number):
        self.assertTrue(wait_for(lambda: "ATDT%s;" % number in self.modem.commands, timeout=30),
                        "modem heard %r" % self.modem.commands)
        phone = wait_for(lambda: self.x.managed_window("^ Korrimo$"), timeout=30)
        self.assertIsNotNone(phone, "no dialing window")
        self.x.close(phone)
        at = self.modem.commands.index("ATDT%s;" % number)
        self.assertTrue(wait_for(lambda: "ATH" in self.modem.commands[at:], timeout=30),
                        "modem heard %r" % self.modem.commands)

    def test_links_dial_and_imports_reach_the_running_copy(self):
        refused = self.command("tel:555-CALL")
        self.assertEqual(refused.returncode, 2)
        self.assertIn("letters", refused.stderr)
        blank = self.command("callto:%20%20")
        self.assertEqual(blank.returncode, 2)
        self.assertIn("no digits", blank.stderr)
        self.assertEqual(self.modem.commands, [])
        self.assertIsNone(self.x.main_window(visible=False), "a refused link started the program")

        # No copy runs: this one starts the program, which dials.
        first = subprocess.Popen([self.program, "tel:5551234"], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.x.procs.append(first)
        self.dialled("5551234")

        # Now the running copy takes the number; the new one ends at once.
        handed = self.command("callto:555%20000,1")
        self.assertEqual(handed.returncode, 0, handed.stderr)
        self.dialled("555000,1")
        self.assertIsNone(first.poll(), "the running copy ended")

        cards = os.path.join(self.x.root, "cards.vcf")
        with open(cards, "w") as f:
            f.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nTEL:555 1\r\nEND:VCARD\r\n")
        imported = self.command("--import", cards)
        self.assertEqual(imported.returncode, 0, imported.stderr)
        self.assertIn("Ann Lee -> group 1, slot 1", imported.stdout)
        with open(os.path.join(self.folder, "Group0.dat"), "rb") as f:
            self.assertEqual(f.read(64)[4:].rstrip(b" "), b"Ann Lee")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
