"""Keeps the folders of src/ in their layers: a folder includes only itself and
the folders below it, and only platform/ talks to X11, xcb or the serial port."""

import os
import re
import sys

# Lowest first. Folders on one level do not include each other.
LEVELS = [
    ["platform"],
    ["store"],
    ["ui"],
    ["dialing", "launcher", "interchange"],
    ["contacteditor", "mainwindow", "groups", "options"],
    ["commands"],
    ["startup"],
]
LEVEL = {folder: n for n, folders in enumerate(LEVELS) for folder in folders}
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_0-9]+)/')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>")
OS_ONLY = re.compile(r"^(xcb/|X11/|QSerialPort|QtSerialPort/|QSerialPortInfo)")


def problems(src):
    found = []
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top):
            continue
        if folder not in LEVEL:
            found.append("%s/: not in any layer of %s" % (folder, __file__))
            continue
        for base, _, files in os.walk(top):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    found += file_problems(src, folder, os.path.join(base, name))
    return found


def file_problems(src, folder, path):
    found = []
    where = os.path.relpath(path, src)
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            project = PROJECT_INCLUDE.match(line)
            if project and project.group(1) != folder:
                other = project.group(1)
                if other not in LEVEL or LEVEL[other] >= LEVEL[folder]:
                    found.append("%s:%d: %s/ must not include %s/" % (where, number, folder, other))
            system = SYSTEM_INCLUDE.match(line)
            if system and folder != "platform" and OS_ONLY.match(system.group(1)):
                found.append("%s:%d: only platform/ may include <%s>" %
                             (where, number, system.group(1)))
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../src")
    found = problems(src)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
