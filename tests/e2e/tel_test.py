"""Telephone links and the import end to end: "korrimo tel:..." starts the
program when none runs and dials, hands the number to the running copy
otherwise, refuses letters without touching the modem, and an import from
the terminal goes into the running copy's data set. A flood of connections to the running
copy's socket, with few descriptors to spare, leaves links working;
a link that cannot be handed over is reported, never lost."""

import errno
import os
import resource
import socket
import stat
import subprocess
import sys
import time
import unittest

from fixtures import PtyModem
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
        self.folder = self.x.data_folder

    def command(self, *args):
        return subprocess.run([self.program, *args], env=self.env, capture_output=True,
                              text=True, timeout=60)

    def start_running_copy(self, open_files=None):
        """The program with its window, its standard error kept in a file;
        optionally limited to `open_files` descriptors."""
        def limit():
            if open_files:
                hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
                resource.setrlimit(resource.RLIMIT_NOFILE, (open_files, hard))

        self.copy_err = open(os.path.join(self.x.root, "copy.err"), "w+")
        self.addCleanup(self.copy_err.close)
        copy = subprocess.Popen([self.program], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=self.copy_err, preexec_fn=limit)
        self.x.procs.append(copy)
        self.assertIsNotNone(wait_for(lambda: self.x.main_window(visible=False)),
                             "no main window")
        return copy

    def socket_path(self):
        return os.path.join(self.x.root, "korrimo", self.x.display.replace(":", "_"))

    def is_socket(self):
        try:
            return stat.S_ISSOCK(os.lstat(self.socket_path()).st_mode)
        except FileNotFoundError:
            return False

    def dialled(self, number):
        self.assertTrue(wait_for(lambda: "ATDT%s;" % number in self.modem.commands, timeout=30),
                        "modem heard %r" % self.modem.commands)
        self.assertTrue(self.x.close_dialing_window(), "no dialing window")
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


    def test_a_flood_of_connections_leaves_links_working(self):
        # Few descriptors to spare, many more connections than that held at once.
        copy = self.start_running_copy(open_files=64)
        self.assertTrue(wait_for(self.is_socket), "the running copy does not listen")
        flood = Flood(self.socket_path(), 200)
        self.addCleanup(flood.release)
        self.assertEqual(len(flood.held), 200)
        self.assertTrue(wait_for(flood.all_let_go), "connections still held by the copy")
        self.assertTrue(self.is_socket(), "the socket is gone")
        self.assertIsNone(copy.poll(), "the running copy ended")

        during = self.command("tel:4545")
        self.assertEqual(during.returncode, 0, during.stderr)
        self.dialled("4545")
        flood.release()
        after = self.command("tel:4546")
        self.assertEqual(after.returncode, 0, after.stderr)
        self.dialled("4546")
        self.assertIsNone(copy.poll(), "the running copy ended")

    def test_a_link_the_running_copy_cannot_take_is_reported(self):
        folder = os.path.join(self.x.root, "korrimo")
        planted = os.path.join(self.x.root, "planted")
        os.mkdir(planted)
        os.symlink(planted, folder)
        copy = self.start_running_copy()
        self.assertTrue(wait_for(lambda: "cannot reach this copy" in self.read_copy_err()),
                        "the running copy said nothing: %r" % self.read_copy_err())

        def open_to_others():
            os.remove(folder)
            os.mkdir(folder)
            os.chmod(folder, 0o777)

        for refusal, change in (("is a link", None), ("other users may use", open_to_others)):
            if change:
                change()
            link = subprocess.Popen([self.program, "tel:4545"], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            self.x.procs.append(link)
            box = wait_for(lambda: link.poll() is not None or self.x.managed_window("^ Korrimo$"))
            self.assertIsNone(link.poll(), "the link's copy ended without a message")
            self.x.close(box)
            _, err = link.communicate(timeout=60)
            self.assertEqual(link.returncode, 1, err)
            self.assertIn("The number 4545 was not dialled", err)
            self.assertIn(refusal, err)
            self.assertEqual(self.modem.commands, [])
            self.assertEqual(os.listdir(planted), [])
        self.assertIsNone(copy.poll(), "the running copy ended")

    def read_copy_err(self):
        self.copy_err.seek(0)
        return self.copy_err.read()


class Flood:
    """Connections held open to a socket, as many as `count`; a full queue of
    connections waiting to be taken is waited out."""

    def __init__(self, path, count):
        self.held = []
        end = time.monotonic() + 60
        while len(self.held) < count and time.monotonic() < end:
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.setblocking(False)
            error = s.connect_ex(path)
            if error == 0:
                self.held.append(s)
                continue
            s.close()
            if error != errno.EAGAIN:
                break
            time.sleep(0.001)

    def all_let_go(self):
        """True once the other end has closed every connection."""
        for s in self.held:
            try:
                if s.recv(1) != b"":
                    return False
            except BlockingIOError:
                return False
            except ConnectionResetError:
                pass
        return True

    def release(self):
        for s in self.held:
            s.close()
        self.held = []


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
