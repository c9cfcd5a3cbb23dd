"""An installed Korrimo in a temporary folder, for the packaging tests: the
package built from the build folder, its file list and control fields, and a
contact placed where the installed program will find it."""

import glob
import os
import subprocess

from fixtures import RECORD, record  # the group file's records

PROGRAM_DIR = "lib/korrimo"
COMMON_DATA = "/var/lib/korrimo/Data"


def run(argv, **kwargs):
    return subprocess.run(argv, check=True, capture_output=True, text=True, timeout=300,
                          **kwargs).stdout


def build_package(build_dir, out_dir):
    """Runs CPack on the build folder; returns the path of the .deb."""
    run(["cpack", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-G", "DEB",
         "-B", out_dir])
    debs = glob.glob(os.path.join(out_dir, "*.deb"))
    if len(debs) != 1:
        raise RuntimeError("cpack made %r" % debs)
    return debs[0]


def install_tree(build_dir, dest_dir):
    """`cmake --install` into a temporary DESTDIR; returns the prefix inside it."""
    env = dict(os.environ, DESTDIR=dest_dir)
    run(["cmake", "--install", build_dir, "--prefix", "/usr"], env=env)
    return os.path.join(dest_dir, "usr")


def point_common_data_at(prefix, folder):
    """The installed Data link, pointed at a folder of the test's own."""
    link = os.path.join(prefix, PROGRAM_DIR, "Data")
    if os.readlink(link) != COMMON_DATA:
        raise RuntimeError("Data links to %s" % os.readlink(link))
    os.unlink(link)
    os.symlink(folder, link)


def group_file(contacts):
    """A group file with {slot: record} filled in and blank records elsewhere."""
    return b"".join(contacts.get(slot, record()) for slot in range(30))


def slot_record(data, slot):
    return data[slot * RECORD:(slot + 1) * RECORD]
