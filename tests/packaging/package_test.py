"""The Debian package, built from the build folder: its files, its control
fields and scripts, its desktop entries, and the program started from the
extracted package in an X session, finding its launcher beside itself."""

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
TWIPS = 15  # Xvfb's 96 dpi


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
        for package in ("libc6", "libqt6widgets6", "libqt6serialport6", "libxcb1",
                        "xdg-utils", "qt6-qpa-plugins"):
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
                  "usr/share/applications/korrimo.desktop",
                  "etc/xdg/autostart/korrimo.desktop", "usr/share/doc/korrimo/README.md"]
        wanted += ["usr/share/icons/hicolor/%dx%d/apps/korrimo.png" % (s, s) for s in ICON_SIZES]
        for path in wanted:
            self.assertIn(path, entries)
        for program in ("korrimo", "brelm2"):
            self.assertEqual(entries["usr/lib/korrimo/" + program][0], "-rwxr-xr-x")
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
        def point(tx, ty):
            ox, oy = x.origin(window)
            x.run(["xdotool", "mousemove", str(ox + tx // TWIPS), str(oy + ty // TWIPS)])

        point(36 + 36 + 600, 36 + 432 + 252 * 5 - 15 + 120)
        point(36 + 36 + 600, 36 + 432 - 30 + 120)
        point(36 + 36 + 2568 - 612 + 306, 36 + 432 - 30 + 30 + 120)
        x.run(["xdotool", "click", "1"])
        self.assertTrue(wait_for(lambda: os.path.exists(handed), timeout=20), "no hand-off")
        with open(handed) as f:
            self.assertEqual(f.read(), "mailto:ann@example.org\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
