"""A private desktop for the accessibility checks: a virtual X display, the
AT-SPI bus and registry on the session bus this process runs under (the
caller starts it with dbus-run-session), a program started inside, and a
listener that keeps every event as a screen reader receives it."""

import os
import re
import subprocess
import time

import pyatspi
from gi.repository import GLib

# Every wait is bounded; the machine may be slow and busy, so the bounds are
# wide, and a check ends as soon as what it waits for has come.
SETTLE = 0.05


def pump(seconds):
    """Lets the AT-SPI client handle what came from the bus for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(SETTLE)


def wait_for(predicate, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.1)
        try:
            value = predicate()
        except GLib.GError:  # an object went away while it was read
            continue
        if value:
            return value
    raise TimeoutError(f"gave up after {seconds} s waiting for {what}")


def start_display():
    """Starts Xvfb on a free display number and returns (process, display)."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    end = time.monotonic() + 30
    while not number.endswith(b"\n") and time.monotonic() < end:
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def start_bus_launcher(path):
    """Starts the AT-SPI bus launcher (it starts the accessibility bus; the
    registry comes up with it) and waits until the desktop answers."""
    launcher = subprocess.Popen([path, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.monotonic() + 30
    while time.monotonic() < end:
        out = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
        if out.returncode == 0 and "unix:" in out.stdout:
            return launcher
        time.sleep(0.2)
    launcher.kill()
    raise RuntimeError("the AT-SPI bus did not come up")


def accessibility_enabled():
    out = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
         "string:IsEnabled"], capture_output=True, text=True, timeout=30)
    return out.returncode == 0 and "boolean true" in out.stdout


# Orca turns accessibility on first, then loads its settings and scripts and
# only then listens; its log is buffered, so it cannot say when.
ORCA_WARM_UP = 15


def start_orca(prefs_dir, log_path):
    """Starts the screen reader with its own preferences, speech and braille
    off (what it would say still goes to its debug log, written out when it
    ends), and gives it time to listen."""
    orca = subprocess.Popen(["orca", "--user-prefs", prefs_dir, "--debug-file", log_path,
                             "--disable", "speech", "--disable", "braille"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(accessibility_enabled, 120, "Orca to turn accessibility on")
    pump(ORCA_WARM_UP)
    return orca


class Recorder:
    """Every event of the listed types, as (type, source name, source role,
    detail1, any_data text)."""

    TYPES = ["object:state-changed", "object:property-change:accessible-name",
             "object:text-changed", "object:announcement", "object:children-changed",
             "window:create", "window:activate", "focus:", "object:property-change:accessible-value",
             "object:value-changed"]

    def __init__(self):
        self.events = []
        for kind in self.TYPES:
            pyatspi.Registry.registerEventListener(self._keep, kind)

    def _keep(self, event):
        try:
            name = event.source.name or ""
            role = event.source.getRoleName()
        except Exception:  # the source went away before it was asked
            name, role = "", ""
        data = event.any_data if isinstance(event.any_data, str) else ""
        self.events.append((event.type, name, role, event.detail1, data))

    def close(self):
        for kind in self.TYPES:
            try:
                pyatspi.Registry.deregisterEventListener(self._keep, kind)
            except Exception:
                pass


def application(name_part):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and name_part in (app.name or ""):
            return app
    return None


def walk(node, depth=0):
    """The node and its descendants, depth first."""
    if node is None or depth > 40:
        return
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def role(node):
    """The node's role name; empty once the object is gone."""
    try:
        return node.getRoleName()
    except Exception:
        return ""


def name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def focus_window(display, window_name):
    """Gives the window the keyboard focus, as a window manager would: the
    display has none."""
    env = dict(os.environ, DISPLAY=display)
    found = subprocess.run(["xdotool", "search", "--name", f"^{window_name}$"], env=env,
                           timeout=30, capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", found[0]], env=env, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.2)


def text_of(node):
    """What a screen reader can read of a node: its name, and its text."""
    parts = [name(node)]
    try:
        text = node.queryText()
        parts.append(text.getText(0, text.characterCount))
    except NotImplementedError:
        pass
    except Exception:
        pass
    return " ".join(p for p in parts if p)


def has_state(node, state):
    try:
        return node.getState().contains(state)
    except Exception:
        return False


def extents(node):
    try:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height
    except Exception:
        return None


def key(display, keys, window_name):
    """Types `keys` (xdotool names) into the window of that title."""
    focus_window(display, window_name)
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "key", "--delay", "50"] + keys.split(), env=env, timeout=30)
