"""The administrators' common data set with real accounts: an administrator
works on the contacts root keeps in Data/, another user on private data only,
unable to read Data/. Needs root to create the accounts (it skips otherwise);
they and their homes are removed afterwards, whatever the outcome."""

import atexit
import grp
import os
import pwd
import secrets
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

import installed
from installed import group_file, record, slot_record
from xsession import XSession, wait_for

SKIPPED = 77
BUILD_DIR = os.environ["KORRIMO_BUILD_DIR"]
ADMIN_GROUPS = ("sudo", "wheel", "admin")
DATA_LOCATION = 8 + 2 * 13  # Dial.ini: two i32, then DataLocation as the 14th i16


def admin_group():
    for name in ADMIN_GROUPS:
        try:
            return grp.getgrnam(name)
        except KeyError:
            continue
    return None


class Account:
    """A throwaway login with its home, removed on close."""

    def __init__(self, groups):
        self.name = "kortest" + secrets.token_hex(4)
        argv = ["useradd", "--create-home", "--shell", "/bin/sh", "--user-group"]
        if groups:
            argv += ["--groups", ",".join(groups)]
        subprocess.run(argv + [self.name], check=True, capture_output=True)
        entry = pwd.getpwnam(self.name)
        self.uid, self.home = entry.pw_uid, entry.pw_dir

    def close(self):
        if self.name in (entry.pw_name for entry in pwd.getpwall()):
            subprocess.run(["userdel", "--force", "--remove", self.name], capture_output=True)

    def argv(self, x, command):
        """`command` as this user, in the X session, with a session of its own."""
        env = ["DISPLAY=" + x.display, "KORRIMO_CONTROL_MAP=" + x.control_maps,
               "HOME=" + self.home, "USER=" + self.name, "LOGNAME=" + self.name,
               "PATH=/usr/bin:/bin",
               "DBUS_SESSION_BUS_ADDRESS=unix:path=" + os.path.join(self.home, "no-bus")]
        return ["runuser", "-u", self.name, "--", "env", "-i"] + env + command

    def private_file(self, name):
        return os.path.join(self.home, ".local/share/Varnel Software/Korrimo_Data", name)


class UsersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="korrimo-users-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        # The other accounts must reach the installed program.
        os.chmod(self.tmp, 0o755)
        self.prefix = installed.install_tree(BUILD_DIR, os.path.join(self.tmp, "stage"))
        self.group = admin_group()
        self.common = os.path.join(self.tmp, "var-lib-korrimo", "Data")
        os.makedirs(self.common)
        os.chown(self.common, 0, self.group.gr_gid)
        os.chmod(self.common, 0o2770)
        installed.point_common_data_at(self.prefix, self.common)
        # Root keeps Ann in slot 4 of group 0.
        self.ann = record(name="Ann Smith", number="555 1234", email="ann@example.org")
        path = os.path.join(self.common, "Group0.dat")
        with open(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o660), "wb") as f:
            f.write(group_file({4: self.ann}))
        os.chmod(path, 0o660)

        self.x = XSession(os.path.join(self.tmp, "no-build-folder")).start()
        self.addCleanup(self.x.stop)
        # The accounts' copies write their control maps where the test reads them.
        self.x.control_maps = os.path.join(self.tmp, "controls")
        os.mkdir(self.x.control_maps)
        os.chmod(self.x.control_maps, 0o1777)

    def account(self, groups):
        account = Account(groups)
        self.addCleanup(account.close)
        ACCOUNTS.append(account)
        return account

    def start(self, account):
        proc = subprocess.Popen(account.argv(self.x, [os.path.join(self.prefix, "bin/korrimo")]),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Ended before its account is removed.
        self.addCleanup(self.stop, proc)
        window = wait_for(lambda: self.x.managed_window("^ Korrimo {10}"), timeout=30)
        self.assertIsNotNone(window, "%s: no main window" % account.name)
        return proc, window

    def stop(self, proc):
        if proc.poll() is None:
            proc.terminate()
            proc.wait(30)

    def data_location(self, account):
        with open(account.private_file("Dial.ini"), "rb") as f:
            return struct.unpack_from("<h", f.read(), DATA_LOCATION)[0]

    def as_user(self, account, command):
        return subprocess.run(account.argv(self.x, command), capture_output=True).returncode

    def test_an_administrator_shares_the_common_set_and_another_user_keeps_out(self):
        admin = self.account([self.group.gr_name])
        other = self.account([])

        proc, _ = self.start(admin)
        self.assertEqual(self.data_location(admin), 1)
        names = os.path.join(self.common, "Groupnames.dat")
        self.assertTrue(wait_for(lambda: os.path.exists(names)))
        info = os.stat(names)
        self.assertEqual((info.st_uid, info.st_gid, stat.S_IMODE(info.st_mode)),
                         (admin.uid, self.group.gr_gid, 0o660))
        # The administrator moves root's Ann from slot 4 to slot 10.
        group0 = os.path.join(self.common, "Group0.dat")
        self.x.drag_control("Pal1(4)", "Pal1(10)")

        def moved():
            with open(group0, "rb") as f:
                return slot_record(f.read(), 10) == self.ann
        self.assertTrue(wait_for(moved), "Ann was not moved in the common data set")
        self.stop(proc)

        before = sorted(os.listdir(self.common))
        proc, _ = self.start(other)
        self.assertEqual(self.data_location(other), 0)
        self.assertTrue(wait_for(lambda: os.path.exists(other.private_file("Groupnames.dat"))))
        self.assertEqual(stat.S_IMODE(os.stat(other.private_file("Groupnames.dat")).st_mode),
                         0o600)
        self.stop(proc)
        self.assertEqual(sorted(os.listdir(self.common)), before)
        self.assertNotEqual(self.as_user(other, ["cat", group0]), 0)
        self.assertNotEqual(self.as_user(other, ["ls", self.common]), 0)
        self.assertEqual(self.as_user(admin, ["cat", group0]), 0)


# Accounts left by an interrupted run are removed on the way out.
ACCOUNTS = []


def remove_accounts():
    for account in ACCOUNTS:
        account.close()
    ACCOUNTS.clear()


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("skipped: creating the test accounts needs root")
        sys.exit(SKIPPED)
    if admin_group() is None:
        print("skipped: no administration group (%s)" % ", ".join(ADMIN_GROUPS))
        sys.exit(SKIPPED)
    atexit.register(remove_accounts)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, lambda signum, _frame: sys.exit(128 + signum))
    unittest.main(argv=sys.argv[:1], verbosity=2)
