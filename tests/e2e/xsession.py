"""A private X session for end-to-end tests: Xvfb, a window manager, a tray host,
and a temporary home with its own copy of the program. The program tells the
session where its controls are (its control map), so tests point at controls
by their names."""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
from collections import namedtuple

SCREEN = (1280, 1024)

# A window or a control on the program's control map: the window's id, its
# object name, the rectangle on the screen in pixels, and the object's name.
Placed = namedtuple("Placed", "window window_name x y width height name")


def stands_on(upper, lower):
    """True when the middle of the rectangle `upper` lies within `lower`;
    each is (x, y, width, height)."""
    x, y = upper[0] + upper[2] // 2, upper[1] + upper[3] // 2
    return lower[0] <= x < lower[0] + lower[2] and lower[1] <= y < lower[1] + lower[3]


def running(pid):
    """True while the process `pid` runs (not yet ended, nor ended unreaped)."""
    try:
        with open("/proc/%s/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def wait_for(predicate, timeout=60.0, step=0.05):
    """Polls until predicate() is true; returns its last value. The default
    bound is far beyond what a loaded machine needs: a wait ends as soon as
    its condition holds, so only a real fault ever reaches it."""
    end = time.monotonic() + timeout
    value = predicate()
    while not value and time.monotonic() < end:
        time.sleep(step)
        value = predicate()
    return value


class XSession:
    def __init__(self, bin_dir, tray=True):
        self.bin_dir = bin_dir
        self.tray = tray
        self.procs = []
        self.root = tempfile.mkdtemp(prefix="korrimo-e2e-")
        self.home = os.path.join(self.root, "home")
        self.prog = os.path.join(self.root, "prog")
        os.makedirs(self.home)
        os.makedirs(self.prog)
        # The common data set lives beside the executable: give each test its own,
        # with the launcher and the modules the program loads from its folder.
        # (The packaging tests run the installed program and give no build folder.)
        for name in os.listdir(bin_dir) if os.path.isdir(bin_dir) else []:
            if name in ("korrimo", "korrimo-commands", "brelm2") or re.fullmatch(r"korrimo-\w+\.so", name):
                shutil.copy2(os.path.join(bin_dir, name), self.prog)

    # ---- life

    def start(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.procs.append(xvfb)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.control_maps = os.path.join(self.root, "controls")
        os.makedirs(self.control_maps)
        self.env = dict(os.environ, DISPLAY=self.display, HOME=self.home,
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_RUNTIME_DIR=self.root, KORRIMO_CONTROL_MAP=self.control_maps)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.start_window_manager()
        if self.tray:
            self.start_tray()
        return self

    def start_window_manager(self):
        """openbox, without a session manager. On a busy machine it now and
        then ends right at its start; a session without it would never take
        a window in, so it is started again, and its words kept if it fails."""
        log_path = os.path.join(self.root, "openbox.log")
        for _ in range(3):
            with open(log_path, "ab") as log:
                wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                      stdout=subprocess.DEVNULL, stderr=log)
            self.procs.append(wm)
            if wait_for(lambda: wm.poll() is not None
                        or self.run(["wmctrl", "-m"]).returncode == 0) and wm.poll() is None:
                return
        with open(log_path) as log:
            raise RuntimeError("openbox did not start: " + log.read())

    def start_tray(self):
        self.spawn(["trayer", "--edge", "bottom", "--widthtype", "percent", "--width", "100"])
        wait_for(lambda: self.tray_panel() is not None)

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
        shutil.rmtree(self.root, ignore_errors=True)

    def spawn(self, argv, **kwargs):
        proc = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, **kwargs)
        self.procs.append(proc)
        return proc

    def run(self, argv):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=30)

    def korrimo(self, extra_env=None):
        env = dict(self.env, **(extra_env or {}))
        proc = subprocess.Popen([os.path.join(self.prog, "korrimo")], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(proc)
        return proc

    # ---- files

    @property
    def private_folder(self):
        return os.path.join(self.home, ".local", "share", "Varnel Software", "Korrimo_Data")

    @property
    def common_folder(self):
        return os.path.join(self.prog, "Data")

    @property
    def data_folder(self):
        """The data set a first start chooses: as root the system folder is
        writable, so the common one; as any other user, the private one."""
        return self.common_folder if os.geteuid() == 0 else self.private_folder

    def write_settings(self, **fields):
        """Writes Dial.ini: a new file's values with `fields` changed."""
        values = dict(WindowTop=0, WindowLeft=0, Reserved=0, Common1=0, Common2=1, Common3=2,
                      QuickHelpMode=0, ModemPort=0, HotKeyChoice=0, EdgeTop=0, EdgeBottom=0,
                      EdgeLeft=0, EdgeRight=0, AutoMinimize=0, LargeNotesFont=0,
                      DataLocation=1, Private1=0, Private2=1, Private3=2)
        values.update(fields)
        order = ["Reserved", "Common1", "Common2", "Common3", "QuickHelpMode", "ModemPort",
                 "HotKeyChoice", "EdgeTop", "EdgeBottom", "EdgeLeft", "EdgeRight",
                 "AutoMinimize", "LargeNotesFont", "DataLocation", "Private1", "Private2",
                 "Private3"]
        data = struct.pack("<ii", values["WindowTop"], values["WindowLeft"])
        data += struct.pack("<17h", *[values[k] for k in order])
        os.makedirs(self.private_folder, exist_ok=True)
        with open(os.path.join(self.private_folder, "Dial.ini"), "wb") as f:
            f.write(data)

    # ---- windows

    def windows(self, name=None, visible=False, cls=None):
        argv = ["xdotool", "search"]
        if visible:
            argv.append("--onlyvisible")
        argv += ["--class", cls] if cls else ["--name", name]
        out = self.run(argv).stdout.split()
        return [int(w) for w in out]

    def main_window(self, visible=True):
        found = self.windows("^ Korrimo {10}", visible=visible)
        return found[0] if found else None

    def managed(self, window):
        """True once the window manager has taken the window in: it is in the
        client list, framed, and in the normal (mapped) state."""
        clients = self.run(["xprop", "-root", "-notype", "_NET_CLIENT_LIST"]).stdout
        if window not in [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", clients)]:
            return False
        props = self.run(["xprop", "-id", str(window), "-notype", "_NET_FRAME_EXTENTS",
                          "WM_STATE"]).stdout
        return "_NET_FRAME_EXTENTS =" in props and "window state: Normal" in props

    def managed_window(self, name):
        """The first visible window titled by the pattern `name` that the window
        manager has taken in, or None."""
        for window in self.windows(name, visible=True):
            if self.managed(window):
                return window
        return None

    def close(self, window):
        """The close box, by window id (titles may repeat)."""
        self.run(["wmctrl", "-i", "-c", hex(window)])

    def title(self, window):
        return self.run(["xdotool", "getwindowname", str(window)]).stdout.rstrip("\n")

    def geometry(self, window):
        out = self.run(["xdotool", "getwindowgeometry", "--shell", str(window)]).stdout
        vals = dict(line.split("=") for line in out.split())
        return int(vals["X"]), int(vals["Y"]), int(vals["WIDTH"]), int(vals["HEIGHT"])

    def origin(self, window):
        """The top-left corner of the window's client area on the screen, or
        None once the window is gone."""
        out = self.run(["xwininfo", "-id", str(window)]).stdout
        x = re.search(r"Absolute upper-left X:\s+(-?\d+)", out)
        y = re.search(r"Absolute upper-left Y:\s+(-?\d+)", out)
        return (int(x.group(1)), int(y.group(1))) if x and y else None

    def active_window(self):
        out = self.run(["xdotool", "getactivewindow"]).stdout.strip()
        return int(out) if out else None

    def tray_panel(self):
        found = self.windows(cls="trayer")
        return found or None

    def tray_icon(self):
        """The program's icon window inside the tray: small and of class korrimo."""
        for window in self.windows(cls="korrimo"):
            x, y, w, h = self.geometry(window)
            if w <= 48 and h <= 48 and y > SCREEN[1] // 2:
                return window
        return None

    def tray_menu(self):
        """The icon's menu: a small window of the program's that is not the icon."""
        for window in self.windows(cls="korrimo", visible=True):
            _, _, w, h = self.geometry(window)
            if h < 120 and w < 300 and window != self.tray_icon():
                return window
        return None

    def settled_tray_icon(self):
        """The tray icon once it has kept one place for half a second: the
        tray host moves its panel after an icon docks, later on a busy
        machine, and a click aimed at the old place misses."""
        def settled():
            try:
                icon = self.tray_icon()
                place = icon and self.geometry(icon)
                for _ in range(10 if icon else 0):
                    time.sleep(0.05)
                    if self.tray_icon() != icon or self.geometry(icon) != place:
                        return None
                return icon
            except KeyError:  # the window went while it was looked at
                return None
        return wait_for(settled)

    def click_window(self, window, button=1, dx=None, dy=None):
        # xdotool finds the window's place when it moves the pointer, so a
        # window that moved since an earlier look is still hit.
        _, _, w, h = self.geometry(window)
        self.run(["xdotool", "mousemove", "--window", str(window),
                  str(w // 2 if dx is None else dx), str(h // 2 if dy is None else dy)])
        self.run(["xdotool", "click", str(button)])

    def key(self, *keys):
        self.run(["xdotool", "key", "--clearmodifiers"] + list(keys))

    def iconic(self, window):
        """True while the window manager keeps the window minimised."""
        out = self.run(["xprop", "-id", str(window), "WM_STATE"]).stdout
        return "window state: Iconic" in out

    def asks_for_no_minimise_or_maximise(self, window):
        """The window's Motif hints hold minimise or maximise in neither their
        functions nor their decorations, and the window manager offers no
        maximise. (Openbox never takes minimise away for the hints.)"""
        out = self.run(["xprop", "-id", str(window), "_MOTIF_WM_HINTS",
                        "_NET_WM_ALLOWED_ACTIONS"]).stdout
        hints = re.search(r"_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = (.*)", out)
        if not hints:
            return False
        flags, functions, decorations = [int(v, 0) for v in hints.group(1).split(",")[:3]]
        asked = (not flags & 1 or not functions & (1 | 8 | 16)) and \
                (not flags & 2 or not decorations & (1 | 32 | 64))
        return asked and "_NET_WM_ACTION_MAXIMIZE" not in out

    def close_dialing_window(self):
        """Closes the "Dialing" window with its close box; True once it was
        seen. The window also closes by itself after 15 s, which a loaded
        machine can reach before the window manager has framed it: then
        there is nothing left to close."""
        shown = lambda: self.windows("^ Korrimo$", visible=True)
        if not wait_for(shown):
            return False
        framed = wait_for(lambda: self.managed_window("^ Korrimo$") or not shown())
        if framed is not True:
            self.close(framed)
        return True

    # ---- controls by name

    def placed(self):
        """Everything on the control maps of the running copies. A copy may
        end without a word, so its map stays: it is passed over."""
        found = []
        for file in os.listdir(self.control_maps):
            if not running(file):
                continue
            try:
                with open(os.path.join(self.control_maps, file), encoding="utf-8") as f:
                    lines = f.read().splitlines()
            except FileNotFoundError:  # that copy has just ended
                continue
            names = {}
            for line in lines:
                kind, window, x, y, width, height, name = line.split(" ", 6)
                if kind == "window":
                    names[window] = name
                found.append(Placed(int(window), names[window], int(x), int(y), int(width),
                                    int(height), name if kind == "control" else None))
        return found

    def control(self, name, window=None, timeout=60.0):
        """The control called `name` (in the window called `window`) once it
        is the only one of that name shown and its window is taken in by the
        window manager, placed on the screen where X has that window (the
        program may not yet know where the window manager put it); None if
        that does not come about."""
        def settled():
            placed = self.placed()
            found = [p for p in placed if p.name == name and window in (None, p.window_name)]
            if len(found) != 1 or not self.managed(found[0].window):
                return None
            control = found[0]
            frame = [(p.x, p.y) for p in placed if p.window == control.window and p.name is None]
            origin = self.origin(control.window)
            if len(frame) != 1 or origin is None:
                return None
            return control._replace(x=control.x - frame[0][0] + origin[0],
                                    y=control.y - frame[0][1] + origin[1])
        return wait_for(settled, timeout)

    def control_rect(self, name, window=None):
        """(x, y, width, height) of the control on the screen; fails the test
        when it is not shown."""
        found = self.control(name, window)
        if found is None:
            raise AssertionError("%s is not shown; the map holds %r" % (name, self.placed()))
        return found.x, found.y, found.width, found.height

    def window_of(self, name):
        """The window id of the shown window called `name`, taken in by the
        window manager, or None."""
        def shown():
            found = [p.window for p in self.placed() if p.name is None and p.window_name == name]
            return found[0] if len(found) == 1 and self.managed(found[0]) else None
        return wait_for(shown)

    def point(self, target, at=None):
        """A point on the screen: `target` itself when it is one, else a point
        of the control it names: `at` (x, y) from its corner, or its middle."""
        if not isinstance(target, str):
            return target
        x, y, width, height = self.control_rect(target)
        dx, dy = at if at else (width // 2, height // 2)
        return x + dx, y + dy

    def move_to(self, target, at=None):
        self.run(["xdotool", "mousemove"] + [str(v) for v in self.point(target, at)])

    def click_control(self, name, button=1, repeat=1, at=None, window=None):
        x, y, width, height = self.control_rect(name, window)
        dx, dy = at if at else (width // 2, height // 2)
        self.run(["xdotool", "mousemove", str(x + dx), str(y + dy)])
        self.run(["xdotool", "click", "--repeat", str(repeat), "--delay", "80", str(button)])

    def drag_control(self, start, end, button=1):
        """Presses on `start`, moves to `end` in several steps, as a hand
        moves (the first passes the drag threshold), and releases there; each
        is a control's name or a point."""
        start, end = self.point(start), self.point(end)
        self.move_to(start)
        self.run(["xdotool", "mousedown", str(button)])
        for i in range(1, 6):
            self.move_to((start[0] + (end[0] - start[0]) * i // 5,
                          start[1] + (end[1] - start[1]) * i // 5))
            time.sleep(0.05)
        self.run(["xdotool", "mouseup", str(button)])
