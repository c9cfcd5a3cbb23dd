"""Korrimo's export as other address books read it.

The real program imports a vCard file written here into a data set of its
own; the data set is exported as vCard 3.0 by the program (`--export`) and
as vCard 4.0 to the standard output. python3-vobject reads both files, and khard
reads them from a vdir, one file per card: names, numbers, e-mail
addresses, notes and UIDs must come out as the data set holds them.
"""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import vobject
from ruamel.yaml import YAML

BIN_DIR = os.environ["KORRIMO_BIN_DIR"]

EXCHANGE = ("/o=ExchangeLabs/ou=Exchange Administrative Group (FYDIBOHF23SPDLT)/"
            "cn=Recipients/cn=0a1b2c3d4e5f-bo.lee")

# Cards as phones and other address books write them.
IMPORTED = "\r\n".join([
    "BEGIN:VCARD", "VERSION:3.0", "FN:Ann Lee", "TEL;TYPE=WORK:555-1234p42",
    "EMAIL:ann@example.org", 'NOTE:Birthday: 1 May\\nCafé\\, "Rue"\\; 3',
    "item1.TEL:+44 20 7946 0000", "item1.X-ABLabel:_$!<AssistantPhone>!$_", "END:VCARD",
    "BEGIN:VCARD", "VERSION:4.0", "FN:Ludwig van Beethoven",
    "TEL;VALUE=uri:tel:+1-418-656-9254;ext=102", "END:VCARD",
    "BEGIN:VCARD", "VERSION:3.0", "N:;;;;", "FN:", "ORG:Acme Plumbing Ltd;Sales",
    "TEL:555 0100", "END:VCARD",
    "BEGIN:VCARD", "VERSION:2.1", "FN:Lee, Bo", "EMAIL;PREF;INTERNET:" + EXCHANGE,
    "EMAIL;INTERNET:bo@example.org", "END:VCARD",
    "BEGIN:VCARD", "VERSION:3.0", "FN:Mum", "TEL:0pp123", "END:VCARD", ""])

# name: family name, given name, numbers, e-mail addresses, notes, as
# written: pauses as "p", the Exchange address after the real one and cut to
# the 60 characters of a field.
EXPECTED = {
    "Ann Lee": ("Lee", "Ann", {"555-1234p42", "+44 20 7946 0000"}, {"ann@example.org"},
                'Birthday: 1 May\nCafé, "Rue"; 3'),
    "Ludwig van Beethoven": ("van Beethoven", "Ludwig", {"+1-418-656-9254pp102"}, set(), ""),
    "Acme Plumbing Ltd": ("Acme Plumbing Ltd", "", {"555 0100"}, set(), ""),
    "Lee, Bo": ("Lee", "Bo", set(), {"bo@example.org", EXCHANGE[:60]}, ""),
    "Mum": ("", "Mum", {"0pp123"}, set(), ""),
}

UUID = re.compile(r"^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")


def cards_of(text):
    return re.findall(r"BEGIN:VCARD\r\n.*?END:VCARD\r\n", text, re.S)


def bare_uid(uid):
    return uid[len("urn:uuid:"):] if uid.startswith("urn:uuid:") else uid


class RoundTrip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="korrimo-round-trip-")
        home = os.path.join(cls.root, "home")
        prog = os.path.join(cls.root, "prog")
        os.makedirs(home)
        os.makedirs(prog)
        # The common data set lives beside the executable: this run's own.
        for name in ("korrimo", "korrimo-commands"):
            shutil.copy2(os.path.join(BIN_DIR, name), prog)
        cls.env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=cls.root)
        cls.env.pop("DISPLAY", None)
        cls.korrimo = os.path.join(prog, "korrimo")
        source = os.path.join(cls.root, "in.vcf")
        with open(source, "w", encoding="utf-8", newline="") as f:
            f.write(IMPORTED)
        cls.run_korrimo("--import", source)
        folders = glob.glob(os.path.join(cls.root, "**", "Group0.dat"), recursive=True)
        assert len(folders) == 1, folders
        cls.folder = os.path.dirname(folders[0])
        cls.three = cls.export()
        # vCard 4.0 to the standard output, as a pipe to another program takes it.
        cls.four = cls.run_korrimo("--export", "-", "--format", "vcard4").decode()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    @classmethod
    def run_korrimo(cls, *args):
        done = subprocess.run([cls.korrimo, *args], env=cls.env, capture_output=True,
                              timeout=60)
        assert done.returncode == 0, done.stderr.decode()
        return done.stdout

    @classmethod
    def export(cls):
        target = os.path.join(cls.root, "out.vcf")
        cls.run_korrimo("--export", target)
        with open(target, encoding="utf-8", newline="") as f:
            return f.read()

    def uids(self, text):
        """The bare UID of each card, by name."""
        return {card.fn.value: bare_uid(card.uid.value) for card in vobject.readComponents(text)}

    def test_vobject_reads_every_field(self):
        for version, text in (("3.0", self.three), ("4.0", self.four)):
            with self.subTest(version=version):
                cards = list(vobject.readComponents(text))
                self.assertEqual(sorted(c.fn.value for c in cards), sorted(EXPECTED))
                for card in cards:
                    family, given, numbers, emails, note = EXPECTED[card.fn.value]
                    self.assertEqual(card.version.value, version)
                    self.assertEqual((card.n.value.family, card.n.value.given), (family, given))
                    self.assertEqual({t.value for t in card.contents.get("tel", [])}, numbers)
                    self.assertEqual({e.value for e in card.contents.get("email", [])}, emails)
                    self.assertEqual(card.note.value if "note" in card.contents else "", note)

    def test_numbers_of_version_3_have_no_escapes(self):
        tels = [line for line in self.three.split("\r\n") if re.match(r"^(\w+\.)?TEL[:;]", line)]
        self.assertEqual(len(tels), 5)
        for line in tels:
            self.assertNotIn("\\", line)

    def test_uids_are_uuids_stable_and_the_same_in_both_versions(self):
        uids = self.uids(self.three)
        self.assertEqual(len(set(uids.values())), len(EXPECTED))
        for uid in uids.values():
            self.assertRegex(uid, UUID)
        self.assertTrue(all(card.uid.value.startswith("urn:uuid:")
                            for card in vobject.readComponents(self.four)))
        self.assertEqual(self.uids(self.four), uids)
        self.assertEqual(self.export(), self.three, "a second export is the same")

    def test_khard_lists_and_shows_every_contact(self):
        config = os.path.join(self.root, "khard.conf")
        books = {"three": self.three, "four": self.four}
        with open(config, "w") as f:
            f.write("[addressbooks]\n")
            for book, text in books.items():
                folder = os.path.join(self.root, "vdir", book)
                os.makedirs(folder)
                for card in cards_of(text):
                    uid = bare_uid(re.search(r"^UID:(.*)\r$", card, re.M).group(1))
                    with open(os.path.join(folder, uid + ".vcf"), "w", encoding="utf-8",
                              newline="") as vcf:
                        vcf.write(card)
                f.write("[[%s]]\npath = %s\n" % (book, folder))
            f.write("[general]\neditor = /bin/false\nmerge_editor = /bin/false\n")
        khard = ["khard", "--config", config]
        for book, text in books.items():
            with self.subTest(book=book):
                listed = subprocess.run(
                    khard + ["list", "--parsable", "--display", "formatted_name", "-a", book],
                    env=self.env, check=True, capture_output=True, text=True, timeout=60).stdout
                uids = {}
                for line in listed.splitlines():
                    uid, name, _ = line.split("\t")
                    uids[name] = bare_uid(uid)
                self.assertEqual(uids, self.uids(text))
                for name, uid in uids.items():
                    self.check_shown(khard, book, name, uid)

    def check_shown(self, khard, book, name, uid):
        shown = subprocess.run(khard + ["show", "--format", "yaml", "-a", book, "-u", uid],
                               env=self.env, check=True, capture_output=True, text=True,
                               timeout=60).stdout
        fields = YAML(typ="safe").load(shown)
        family, given, numbers, emails, note = EXPECTED[name]
        self.assertEqual(fields["Formatted name"], name)
        self.assertEqual((fields["Last name"] or "", fields["First name"] or ""), (family, given))
        self.assertEqual(values_of(fields["Phone"]), numbers, name)
        self.assertEqual(values_of(fields["Email"]), emails, name)
        self.assertEqual(fields["Note"] or "", note)


def values_of(labelled):
    """The values of khard's label: value (or label: [values]) mapping."""
    values = set()
    for value in (labelled or {}).values():
        if isinstance(value, list):
            values.update(value)
        elif value:
            values.add(value)
    return values


if __name__ == "__main__":
    unittest.main()
