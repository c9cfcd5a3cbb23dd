"""The Debian package, built from the build folder: its files, its control
fields and scripts, what lintian says of it, its manual page and changelog, its
desktop entries, and the program started from the extracted package in an X
session, finding its launcher beside itself."""

import gzip
import json
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

import installed
from installed import PROGRAM_DIR, group_file, record, run
from xsession import XSession, wait_for

BUILD_DIR = os.environ["KORRIMO_BUILD_DIR"]
VERSION = os.environ["KORRIMO_VERSION"]
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# Besides every error, what lintian must not find: a program built without
# Debian's hardening flags, a command without a manual page, description lines
# too long for a terminal, documentation under the wrong name or compressed badly.
# (Its hardening-no-fortify-functions cannot tell: the program's fortified calls
# are all checked at compile time, so none calls a checking function. The flags
# are looked for in the compile commands instead.)
LINTIAN_REFUSED = {"hardening-no-bindnow", "hardening-no-relro", "hardening-no-pie",
                   "no-manual-page",
                   "extended-description-line-too-long", "groff-message",
                   "wrong-name-for-changelog-of-native-package",
                   "poor-compression-in-manual-page",
                   "changelog-not-compressed-with-max-compression",
                   "package-contains-timestamped-gzip"}
# A session's autostart as openbox runs it (python3-xdg).
XDG_AUTOSTART = "/usr/lib/%s/openbox-xdg-autostart"
SOURCE_DIR = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
HARDENING_FLAGS = ("-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-Wformat",
                   "-Werror=format-security")


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="korrimo-package-")
        cls.deb = installed.build_package(BUILD_DIR, os.path.join(cls.tmp, "out"))
        cls.root = os.path.join(cls.tmp, "root")
        run(["dpkg-deb", "-x", cls.deb, cls.root])
        cls.prefix = os.path.join(cls.root, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).strip()

    def test_file_name_and_control_fields(self):
        arch = run(["dpkg", "--print-architecture"]).strip()
        self.assertEqual(os.path.basename(self.deb), "korrimo_%s_%s.deb" % (VERSION, arch))
        self.assertEqual(self.field("Package"), "korrimo")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Architecture"), arch)
        self.assertEqual(self.field("Section"), "comm")
        self.assertRegex(self.field("Maintainer"), r"^\S.* <[^<>@\s]+@[^<>@\s]+>$")
        depends = [d.strip().split(" ")[0] for d in self.field("Depends").split(",")]
        # The modules' libraries as well: printing, the alert sound, serial ports.
        for package in ("libc6", "libqt6widgets6", "libqt6serialport6", "libxcb1",
                        "libcups2", "libcanberra0", "xdg-utils", "qt6-qpa-plugins"):
            self.assertIn(package, depends)

    def test_the_about_box_shows_the_package_version(self):
        with open(os.path.join(self.prefix, PROGRAM_DIR, "korrimo"), "rb") as f:
            self.assertIn(b"Version " + VERSION.encode() + b"\0", f.read())

    def test_file_list(self):
        listing = run(["dpkg-deb", "-c", self.deb])
        entries = {}
        for line in listing.splitlines():
            mode, rest = line.split(None, 1)
            path = re.search(r" \./(\S+)", rest).group(1)
            entries[path.rstrip("/")] = (mode, rest)
        wanted = ["usr/lib/korrimo/korrimo", "usr/lib/korrimo/brelm2",
                  "usr/lib/korrimo/korrimo-commands",
                  "usr/share/applications/korrimo.desktop",
                  "etc/xdg/autostart/korrimo.desktop", "usr/share/doc/korrimo/README.md",
                  "usr/share/doc/korrimo/copyright", "usr/share/doc/korrimo/changelog.gz",
                  "usr/share/man/man1/korrimo.1.gz"]
        wanted += ["usr/share/icons/hicolor/%dx%d/apps/korrimo.png" % (s, s) for s in ICON_SIZES]
        for path in wanted:
            self.assertIn(path, entries)
        for program in ("korrimo", "korrimo-commands", "brelm2"):
            self.assertEqual(entries["usr/lib/korrimo/" + program][0], "-rwxr-xr-x")
        # The modules the program loads from its own folder at their first use.
        for module in ("print", "serial", "sound"):
            self.assertEqual(entries["usr/lib/korrimo/korrimo-%s.so" % module][0], "-rw-r--r--")
        self.assertTrue(entries["usr/bin/korrimo"][1].endswith("-> ../lib/korrimo/korrimo"))
        self.assertTrue(entries["usr/lib/korrimo/Data"][1].endswith("-> /var/lib/korrimo/Data"))
        # The common data folder is made by the install step, never shipped.
        self.assertFalse([p for p in entries if p.startswith("var/")])

    def test_install_scripts(self):
        scripts = os.path.join(self.tmp, "control")
        run(["dpkg-deb", "-e", self.deb, scripts])
        with open(os.path.join(scripts, "conffiles")) as f:
            self.assertEqual(f.read().split(), ["/etc/xdg/autostart/korrimo.desktop"])
        for script in ("postinst", "postrm"):
            path = os.path.join(scripts, script)
            self.assertTrue(os.stat(path).st_mode & stat.S_IXUSR, script)
            run(["sh", "-n", path])
        with open(os.path.join(scripts, "postinst")) as f:
            postinst = f.read()
        self.assertIn("install -d -m 2770 -o root -g \"$group\" /var/lib/korrimo/Data", postinst)
        with open(os.path.join(scripts, "postrm")) as f:
            self.assertNotRegex(f.read(), r"rm\s+-[a-z]*r")

    def test_lintian_finds_no_error_and_none_of_the_refused_warnings(self):
        result = subprocess.run(
            ["lintian", "--display-info", "--tag-display-limit", "0", self.deb],
            capture_output=True, text=True, timeout=600)
        tags = re.findall(r"^([EWI]): korrimo[^:]*: (\S+)", result.stdout, re.MULTILINE)
        refused = [(kind, tag) for kind, tag in tags if kind == "E" or tag in LINTIAN_REFUSED]
        self.assertEqual((result.returncode, refused), (0, []), result.stdout + result.stderr)

    def test_the_programs_are_compiled_with_debians_hardening_flags(self):
        with open(os.path.join(BUILD_DIR, "compile_commands.json")) as f:
            commands = {os.path.realpath(entry["file"]): entry["command"].split()
                        for entry in json.load(f)}
        src = os.path.join(SOURCE_DIR, "src", "")
        sources = [path for path in commands if path.startswith(src)]
        self.assertIn(os.path.join(SOURCE_DIR, "src/startup/main.cpp"), sources)
        self.assertIn(os.path.join(SOURCE_DIR, "src/launcher/main.cpp"), sources)
        for path in sources:
            self.assertEqual([flag for flag in HARDENING_FLAGS if flag not in commands[path]], [],
                             path)

    def test_the_manual_page_shows_every_option_of_the_usage_and_the_files(self):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        usage = subprocess.run([os.path.join(self.prefix, PROGRAM_DIR, "korrimo"), "--wrong"],
                               capture_output=True, text=True, timeout=60, env=env)
        self.assertEqual(usage.returncode, 2, usage.stderr)
        # The first line names the wrong option; the usage follows.
        options = set(re.findall(r"--[a-z]+|\b[a-z]+:(?=NUMBER)",
                                 usage.stderr.split("\n", 1)[1]))
        self.assertLessEqual({"--import", "--export", "--group", "tel:", "callto:"}, options)
        env.update(MANWIDTH="120", LC_ALL="C.UTF-8")
        page = run(["man", "-l", os.path.join(self.prefix, "share/man/man1/korrimo.1.gz")],
                   env=env)
        text = " ".join(page.split())
        for word in sorted(options) + ["Varnel Software/Korrimo_Data/", "/var/lib/korrimo/Data/",
                                       "Dial.ini", "Groupnames.dat", "brelm.dat", "Korrimo "
                                       + VERSION]:
            self.assertIn(word, text)

    def test_the_changelog_is_of_this_version(self):
        changelog = os.path.join(self.tmp, "changelog")
        with gzip.open(os.path.join(self.prefix, "share/doc/korrimo/changelog.gz")) as f, \
                open(changelog, "wb") as out:
            out.write(f.read())
        fields = dict(re.findall(r"^(Source|Version): (.*)$",
                                 run(["dpkg-parsechangelog", "-l", changelog]), re.MULTILINE))
        self.assertEqual(fields, {"Source": "korrimo", "Version": VERSION})

    def test_the_session_starts_the_autostart_entry_only_while_the_program_is_there(self):
        # `apt remove` leaves the entry in /etc: conffiles go only with a purge.
        multiarch = run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"]).strip()
        tools = os.path.join(self.tmp, "session-tools")
        os.makedirs(tools, exist_ok=True)
        config_home = os.path.join(self.tmp, "session-config")
        os.makedirs(config_home, exist_ok=True)
        for installed_program, mark in ((True, "[*]"), (False, "[ ]")):
            with self.subTest(installed=installed_program):
                program = os.path.join(tools, "korrimo")
                if installed_program:
                    os.symlink(os.path.join(self.prefix, "bin", "korrimo"), program)
                elif os.path.lexists(program):
                    os.unlink(program)
                env = dict(os.environ, PATH=tools,
                           XDG_CONFIG_HOME=config_home,
                           XDG_CONFIG_DIRS=os.path.join(self.root, "etc/xdg"))
                listing = run([XDG_AUTOSTART % multiarch, "--list"], env=env)
                self.assertIn(mark + " Korrimo\n", listing)

    def test_desktop_entries_are_valid(self):
        menu = os.path.join(self.prefix, "share/applications/korrimo.desktop")
        autostart = os.path.join(self.root, "etc/xdg/autostart/korrimo.desktop")
        for entry in (menu, autostart):
            result = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                    text=True)
            self.assertEqual((result.returncode, result.stdout), (0, ""), entry)
        with open(menu) as f:
            keys = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
        # Telephone links in browsers and mail programs reach the program.
        self.assertEqual(keys["Exec"], "korrimo %u")
        self.assertEqual(keys["MimeType"].split(";"),
                         ["x-scheme-handler/tel", "x-scheme-handler/callto", ""])
        with open(autostart) as f:
            keys = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
        self.assertEqual(keys["Exec"], "korrimo")
        self.assertEqual(keys["TryExec"], "korrimo")
        self.assertEqual(keys["X-GNOME-Autostart-enabled"], "true")
        self.assertGreater(int(keys["X-GNOME-Autostart-Delay"]), 0)

    def test_icons_are_pictures_of_their_size(self):
        for size in ICON_SIZES:
            path = os.path.join(self.prefix, "share/icons/hicolor/%dx%d/apps/korrimo.png"
                                % (size, size))
            self.assertIn("PNG image data, %d x %d" % (size, size), run(["file", path]))

    def test_the_extracted_program_starts_in_the_tray_and_finds_its_launcher(self):
        x = XSession(os.path.join(self.tmp, "no-build-folder")).start()
        self.addCleanup(x.stop)
        common = os.path.join(x.root, "common")
        os.makedirs(common)
        installed.point_common_data_at(self.prefix, common)
        # The first start works on the common data set as root, on the private one otherwise.
        folder = common if os.geteuid() == 0 else x.private_folder
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "Group0.dat"), "wb") as f:
            f.write(group_file({0: record(name="Ann Smith", email="ann@example.org")}))
        tools = os.path.join(x.root, "tools")
        os.makedirs(tools)
        handed = os.path.join(x.root, "xdg-open.args")
        with open(os.path.join(tools, "xdg-open"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' % handed)
        os.chmod(os.path.join(tools, "xdg-open"), stat.S_IRWXU)

        env = dict(x.env, PATH=tools + os.pathsep + os.environ["PATH"])
        x.procs.append(subprocess.Popen([os.path.join(self.prefix, "bin", "korrimo")], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.assertTrue(wait_for(lambda: x.tray_icon() is not None), "no tray icon")
        window = wait_for(lambda: x.main_window())
        self.assertIsNotNone(window)
        self.assertTrue(wait_for(lambda: x.managed(window)))
        if folder == common:
            # The program's folder is the installed one, reached through bin/korrimo.
            self.assertTrue(os.path.exists(os.path.join(common, "Groupnames.dat")))

        # Point at the contact, then at its "Email" button: the launcher
        # beside the program hands the address on.
        x.move_to("Pal1(5)")
        x.move_to("Pal1(0)")
        x.click_control("EmailButton")
        self.assertTrue(wait_for(lambda: os.path.exists(handed), timeout=20), "no hand-off")
        with open(handed) as f:
            self.assertEqual(f.read(), "mailto:ann@example.org\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
