"""The import and export from a terminal, as users and scripts run them:
korrimo hands them to korrimo-commands, and neither needs a display. Files
of every kind, byte names, pipes and hostile contact names."""

import os
import pty
import shutil
import subprocess
import tempfile
import unittest

BIN_DIR = os.environ["KORRIMO_BIN_DIR"]
# A hang guard only: every run here ends at once when it works.
GUARD = 120


def card(name, number="555 0100"):
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:%s\r\nTEL:%s\r\nEND:VCARD\r\n" % (name, number)


def qp_card(encoded_name):
    """A card whose name is quoted-printable, so it may hold any byte."""
    return ("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:%s\r\n"
            "TEL:555\r\nEND:VCARD\r\n" % encoded_name)


# ESC ] title BEL, CR LF, NUL, the C1 CSI and ESC [ 2J, and a name too long
# for a record, so that it is both cut and named in the summary.
HOSTILE = ("=1B]0;pwned=07Eve=0D=0AImported 99 of 99 contacts=00hidden=C2=9B31mred=1B[2J"
           + "x" * 40)
TERMINAL_BYTES = [b"\x1b", b"\x07", b"\x00", b"\r", b"\xc2\x9b", b"\x9b"]


class Commands(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="korrimo-commands-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        home = os.path.join(self.root, "home")
        self.prog = os.path.join(self.root, "prog")
        os.makedirs(home)
        os.makedirs(self.prog)
        # The common data set lives beside the executable: this test's own.
        for name in ("korrimo", "korrimo-commands"):
            shutil.copy2(os.path.join(BIN_DIR, name), self.prog)
        self.env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=self.root)
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.files = os.path.join(self.root, "files").encode()
        os.makedirs(self.files)

    def run_program(self, args, program="korrimo", stdin=None, **kwargs):
        return subprocess.run([os.path.join(self.prog, program).encode(), *args], env=self.env,
                              input=stdin, capture_output=True, timeout=GUARD, **kwargs)

    def file(self, name, content=None):
        path = os.path.join(self.files, name)
        if content is not None:
            with open(path, "wb") as f:
                f.write(content.encode() if isinstance(content, str) else content)
        return path

    def assert_visible(self, text):
        for byte in TERMINAL_BYTES:
            self.assertNotIn(byte, text)

    def test_help_and_version_print_to_standard_output(self):
        for program in ("korrimo", "korrimo-commands"):
            for option in ("--help", "-h", "--version"):
                done = self.run_program([option.encode()], program)
                self.assertEqual(done.returncode, 0, (program, option, done.stderr))
                self.assertEqual(done.stderr, b"")
                wanted = b"korrimo 2" if option == "--version" else b"Usage: korrimo"
                self.assertTrue(done.stdout.startswith(wanted), (program, option, done.stdout))
        wrong = self.run_program([b"--wrong"])
        self.assertEqual(wrong.returncode, 2)
        self.assertEqual(wrong.stdout, b"")
        self.assertIn(b"Usage: korrimo", wrong.stderr)

    def test_pipes_in_and_out(self):
        done = self.run_program([b"--import", b"-"], stdin=(card("Ann Lee") + card("Bo")).encode())
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(b"Ann Lee -> group 1, slot 1\n", done.stdout)
        self.assertIn(b"Imported 2 of 2 contacts", done.stdout)
        formats = {(): b"VERSION:3.0\r\n", (b"--format", b"vcard"): b"VERSION:3.0\r\n",
                   (b"--format", b"vcard4"): b"VERSION:4.0\r\n", (b"--format", b"csv"): b"\r\nBo,"}
        for extra, wanted in formats.items():
            out = self.run_program([b"--export", b"-", *extra])
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertIn(wanted, out.stdout, extra)
            self.assertIn(b"Ann Lee", out.stdout)
            self.assertNotIn(b"Exported", out.stdout, "the summary belongs on the standard error")
            self.assertIn(b"Exported 2 contacts to the standard output.", out.stderr)
        # A .csv name chooses CSV, --format overrides the name.
        for name, extra, wanted in [(b"a.csv", [], b"\r\nBo,"),
                                    (b"b.vcf", [b"--format", b"vcard4"], b"VERSION:4.0"),
                                    (b"c.txt", [b"--format", b"csv"], b"\r\nBo,")]:
            self.assertEqual(self.run_program([b"--export", self.file(name), *extra]).returncode, 0)
            with open(self.file(name), "rb") as f:
                self.assertIn(wanted, f.read(), name)
        self.assertEqual(self.run_program([b"--export", self.file(b"d.txt")]).returncode, 2)

    def test_what_is_not_a_regular_file_is_named_and_never_waited_for(self):
        fifo = self.file(b"fifo.vcf")
        os.mkfifo(fifo)
        cases = [(fifo, b"is not a regular file"), (b"/dev/zero", b"is not a regular file"),
                 (self.files, b"is a folder"), (self.file(b"absent.vcf"), b"no such file")]
        unreadable = self.file(b"locked.vcf", card("Ann"))
        os.chmod(unreadable, 0)
        if not os.access(unreadable, os.R_OK):  # root reads it anyway
            cases.append((unreadable, b"permission denied"))
        for path, problem in cases:
            done = self.run_program([b"--import", path])
            self.assertEqual(done.returncode, 2, path)
            self.assertIn(problem, done.stderr, path)
            self.assertEqual(done.stdout, b"")
        folder = self.run_program([b"--export", self.files, b"--format", b"csv"])
        self.assertEqual(folder.returncode, 2)
        self.assertIn(b"is a folder", folder.stderr)
        export_fifo = self.run_program([b"--export", fifo, b"--format", b"vcard"])
        self.assertEqual(export_fifo.returncode, 2)
        self.assertIn(b"is not a regular file", export_fifo.stderr)

    def test_file_names_keep_their_bytes(self):
        source = self.file(b"M\xfcller.vcf", card("M\u00fcller"))
        done = self.run_program([b"--import", source])
        self.assertEqual(done.returncode, 0, done.stderr)
        target = self.file(b"exp-\xfc\x1b.vcf")
        out = self.run_program([b"--export", target])
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertIn(b"exp-\xfc\x1b.vcf", os.listdir(self.files))
        with open(target, "rb") as f:
            self.assertIn("FN:M\u00fcller".encode(), f.read())
        # The name as the terminal shows it: the byte written out, the escape visible.
        self.assertIn(b"exp-\\xFC^[.vcf", out.stdout)
        missing = self.run_program([b"--import", self.file(b"\xff\x1b[2J.vcf")])
        self.assertEqual(missing.returncode, 2)
        self.assertIn(b"\\xFF^[[2J.vcf\": no such file", missing.stderr)

    def test_a_link_reaches_the_commands_in_a_folder_named_in_latin1(self):
        prog = os.path.join(self.root.encode(), b"prog-\xfc")
        shutil.copytree(self.prog.encode(), prog)
        # A region, so that the number can be dialled from here.
        env = dict(self.env, LANG="en_US.UTF-8")
        out = subprocess.run([os.path.join(prog, b"korrimo"), b"tel:+1-555-0100"], env=env,
                             capture_output=True, timeout=GUARD)
        # korrimo-commands gave the number; only the display to dial it from is missing.
        self.assertNotIn(b"cannot start", out.stderr)
        self.assertIn(b"needs an X display", out.stderr)

    def test_hostile_names_are_shown_visibly(self):
        source = self.file(b"hostile.vcf", qp_card(HOSTILE) + card("\u03a0\u03ad\u03c4\u03c1\u03bf\u03c2"))
        done = self.run_program([b"--import", source])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assert_visible(done.stdout)
        lines = done.stdout.decode().splitlines()
        # One line per contact, the summary, then the contacts that lost something.
        self.assertEqual(len(lines), 6, lines)
        self.assertTrue(lines[2].startswith("Imported 2 of 2 contacts"), lines)
        self.assertIn("^[]0;pwned^GEve^JImported 99 of 99 contacts^@hidden<U+009B>31mred^[[2J",
                      lines[4])
        self.assertIn("\u03a0\u03ad\u03c4\u03c1\u03bf\u03c2: 1 field(s) cut or left out, "
                      "1 with characters replaced by \"?\"", lines[5])

    def test_a_full_group_names_the_contact_it_stopped_before(self):
        cards = "".join(card("Person %d" % i) for i in range(30)) + qp_card(HOSTILE) + card("Last")
        done = self.run_program([b"--import", self.file(b"many.vcf", cards), b"--group", b"5"])
        self.assertEqual(done.returncode, 3, done.stderr)
        self.assert_visible(done.stderr)
        self.assertIn(b"Imported 30 of 32 contacts", done.stdout)
        self.assertIn(b"group 5 is full: stopped before contact 31 (\"^[]0;pwned^G", done.stderr)
        self.assertIn(b"it and the 1 after it were not imported", done.stderr)

    def test_quiet_prints_the_summary_alone(self):
        long_name = "A name much longer than the forty characters of a record"
        done = self.run_program([b"--import", b"-", b"--quiet"],
                                stdin=(card("Ann") + card(long_name)).encode())
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.decode().splitlines(), [
            "Imported 2 of 2 contacts; 1 fields did not fit and were cut or left out.",
            "Contacts whose fields were cut or changed:",
            "  %s: 1 field(s) cut or left out" % long_name])
        self.assertEqual(done.stderr, b"")

    def test_progress_only_on_a_terminal(self):
        cards = "".join(card("Person %d" % i) for i in range(600))
        path = self.file(b"big.vcf", cards)
        piped = self.run_program([b"--import", path, b"--quiet"])
        self.assertEqual(piped.returncode, 0, piped.stderr)
        self.assertNotIn(b"\r", piped.stderr)
        self.assertNotIn(b"Importing", piped.stderr)
        # The same file again (every contact already there), the standard
        # error on a terminal.
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        with os.fdopen(terminal, "wb") as err:
            shown = subprocess.run([os.path.join(self.prog, "korrimo"), "--import", path],
                                   env=self.env, stdout=subprocess.PIPE, stderr=err,
                                   timeout=GUARD)
        self.assertEqual(shown.returncode, 0)
        self.assertIn(b"(600 were already there)", shown.stdout)
        self.assertIn(b"\rImporting: 600 contacts", os.read(controller, 65536))


if __name__ == "__main__":
    unittest.main()
