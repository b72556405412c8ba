"""Both window programs as a screen reader meets them: on a virtual X display,
through the AT-SPI bus, reading the accessible tree and the events that reach
the bus, and typing keys as the user would.

    atspi_check.py station PROGRAM [--orca]
    atspi_check.py station-de PROGRAM
    atspi_check.py window PROGRAM

station-de runs the station in German (LANGUAGE=de) and looks for its
German names and announcements.

With --orca the screen reader itself runs too, its speech going nowhere but
its debug log, and the station's checks also read what it said. Not part of
the test suite: Orca drops name and "showing" events while its queue holds
over 50 events, and a simulated run's burst of progress often fills it, so
whether it speaks the announcement depends on timing.

Prints one line per check; exits 1 if any failed."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

import pyatspi

import atspi_session as s

# Roles a screen reader speaks when the focus lands on the object.
SPOKEN_ITEM_ROLES = {"list item", "tree item", "table cell"}
# Roles of what takes the user's focus; never the window itself.
FOCUS_IGNORED_ROLES = {"frame", "filler", "window", "application", "desktop frame"}
RESULT_WORDS = ("ok", "failed", "up to date", "did not come back", "no access",
                "keep block restored")

# What the station's checks look for, in each language they run in: the
# window's title, the Start line button, a failed tile's name, the tally, and
# the open failure's words: its flag, its list, its button and its
# acknowledgement.
STATION_WORDS = {
    "en": dict(env={"LANG": "C", "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": ""},
               title="QUELMAR D115 station", start="Start line",
               failed="failed", tally=r"units\D{0,3}4\b.*ok\D{0,3}3\b",
               hand=r"needs a hand\W+failed\D{0,3}1$",
               results=RESULT_WORDS,
               tile_failed="Port {port}, failed", flag_said="open failure: failed at",
               open_list="Open failures", row_port="Port {port}", row_word="FAILED",
               acknowledge="Acknowledge", acknowledged="Port {port}: failure acknowledged",
               none_left="no open failure left", open_in_tile="open failure"),
    "de": dict(env={"LANG": "de_DE.UTF-8", "LANGUAGE": "de", "LC_ALL": "", "LC_MESSAGES": ""},
               title="QUELMAR D115 Station", start="Linie starten",
               failed="fehler",
               tally=r"geräte\D{0,3}4\b.*ok\D{0,3}3\b",
               hand=r"eingriff nötig\W+fehlgeschlagen\D{0,3}1$",
               results=("ok", "fehler", "aktuell", "nicht zurück", "kein zugriff",
                        "keep-block wiederhergestellt"),
               tile_failed="Port {port}, fehler", flag_said="offener fehler: fehler um",
               open_list="Offene Fehler", row_port="Port {port}", row_word="FEHLER",
               acknowledge="Quittieren", acknowledged="Port {port}: Fehler quittiert",
               none_left="kein offener Fehler mehr", open_in_tile="offener fehler"),
}


class Checks:
    def __init__(self):
        self.failed = 0

    def check(self, ok, what, detail=""):
        print(("PASS " if ok else "FAIL ") + what + (f": {detail}" if detail and not ok else ""),
              flush=True)
        self.failed += 0 if ok else 1


def readable(app):
    """Every piece of text a screen reader can read in the program."""
    return [(node, s.text_of(node)) for node in s.walk(app)]


def top_window(app):
    for child in app:
        return child
    return None


def focused_nodes(app):
    return [n for n in s.walk(app) if s.has_state(n, pyatspi.STATE_FOCUSED)]


def start_program(program, arguments, display, title, language_env=None):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.update(language_env or {})
    process = subprocess.Popen([program] + arguments, env=env, stdout=subprocess.DEVNULL)
    name = os.path.basename(program)
    app = s.wait_for(lambda: s.application(name), 60, f"{name} on the AT-SPI bus")
    s.wait_for(lambda: top_window(app) is not None and s.name(top_window(app)) == title, 60,
               f"the window '{title}'")
    return process, app


def spoken_lines(log_path):
    """What Orca said, from its debug log."""
    try:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            return [line.split("SPEECH OUTPUT:", 1)[1].strip() for line in log
                    if "SPEECH OUTPUT:" in line]
    except FileNotFoundError:
        return []


def check_station(program, display, recorder, checks, speed=20, language="en"):
    words = STATION_WORDS[language]
    title = words["title"]
    failed_word = words["failed"]
    process, app = start_program(
        program, [f"--simulate=bad-verify,count=4,unit=3,speed={speed}"], display, title,
        words["env"])
    try:
        window = top_window(app)
        checks.check(s.role(window) == "frame", "the station's window has the role frame",
                     s.role(window))
        s.wait_for(lambda: any(words["start"] in t for _, t in readable(app)), 60, "the buttons")
        s.pump(1)
        s.key(display, "alt+s", title)

        # Four results on screen; the tiles' names say which port failed.
        def failed_port():
            for _, text in readable(app):
                match = re.search(r"Port (\S+), " + failed_word, text)
                if match:
                    return match.group(1)
            return None

        port = s.wait_for(failed_port, 240, "a tile that failed")

        # The station says the results that end within 0.3 s of each other as
        # one sentence once that time is up: the announcement comes after the
        # tile's new name, often after the whole tally, so it is waited for.
        # Before the tally, whose reading walks the whole tree: events that
        # come meanwhile are handled after the walk, and the recorder asks for
        # an event's source name only then, when a later sentence may have
        # replaced it.
        def names_failure(event):
            said = event[1] + " " + event[4]
            return port in said and failed_word in said.lower()

        def announced():
            return [e for e in recorder.events
                    if names_failure(e)
                    and (e[0].startswith("object:announcement")
                         or (e[0] == "object:state-changed:showing" and e[3] == 1
                             and e[2] in ("notification", "alert"))
                         or e[0].startswith("object:text-changed:insert")
                         or (e[0].startswith("window:create") and e[2] == "alert"))]

        what = f"the failure of port {port} reaches the bus as an announcement"
        try:
            s.wait_for(announced, 60, f"an announcement of the failure of port {port}")
            checks.check(True, what)
        except TimeoutError as error:
            checks.check(False, what, str(error) + "; events naming the port: " + repr(
                [e for e in recorder.events if port in e[1] + e[4]][-6:]))

        # The count of units, and beside it what needs a hand, by kind.
        def tally_done():
            texts = [t for _, t in readable(app)]
            units = [t for t in texts if re.search(words["tally"], t, re.I)]
            hand = [t for t in texts if re.search(words["hand"], t, re.I)]
            return units and hand and units + hand

        what = "the tally's readable text carries units 4, ok 3 and needs a hand: failed 1"
        try:
            s.wait_for(tally_done, 240, "the tally of four units")
            checks.check(True, what)
        except TimeoutError as error:
            checks.check(False, what, str(error) + "; read: " + repr(
                [t for _, t in readable(app) if "nits" in t or "hand" in t]))

        check_open_failure(app, port, recorder, checks, words)

        # Tab through the window until the focus is on a tile.
        landed = None
        for _ in range(20):
            s.key(display, "Tab", title)
            s.pump(0.4)
            for node in focused_nodes(app):
                role = s.role(node)
                name = s.name(node).lower()
                if (role in SPOKEN_ITEM_ROLES and "port" in name
                        and any(word in name for word in words["results"])):
                    landed = node
            if landed:
                break
        last = [(s.role(n), s.name(n)) for n in focused_nodes(app)]
        checks.check(landed is not None,
                     "Tab reaches a tile spoken with its port and result",
                     f"the focus was last on {last}")
        return port
    finally:
        process.terminate()
        process.wait(timeout=30)


def announcements(recorder, *words):
    """The sentences the announcer said that hold every one of `words`."""
    return [e for e in recorder.events
            if e[0] == "object:state-changed:showing" and e[3] == 1
            and e[2] in ("notification", "alert") and all(w in e[1] for w in words)]


def press(node):
    """Presses a button through AT-SPI's action interface, as a screen
    reader's command does."""
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    action.doAction(names.index("press") if "press" in names else 0)


def check_open_failure(app, port, recorder, checks, words):
    """The failure stays open in the list until acknowledged; the reader
    hears it as open when it comes, and hears its acknowledgement."""
    checks.check(bool(announcements(recorder, words["tile_failed"].format(port=port),
                                     words["flag_said"])),
                 f"the failure of port {port} is announced as an open failure",
                 repr([e for e in recorder.events if port in e[1]][-4:]))

    def open_rows():
        lists = [n for n in s.walk(app) if s.role(n) == "list" and s.name(n) == words["open_list"]]
        return lists and [s.name(item) for item in lists[0] if s.name(item)]

    try:
        rows = s.wait_for(lambda: [r for r in (open_rows() or []) if words["row_port"].format(port=port) in r], 60,
                          "the open failure in the list")
        checks.check(len(rows) == 1 and words["row_word"] in rows[0],
                     f"the list of open failures holds port {port}'s", repr(rows))
    except TimeoutError as error:
        checks.check(False, f"the list of open failures holds port {port}'s", str(error))
    buttons = [n for n in s.walk(app) if s.role(n) == "push button"
               and s.name(n) == words["acknowledge"]]
    if not buttons:
        checks.check(False, "an Acknowledge button is on the bus",
                     repr([s.name(n) for n in s.walk(app) if s.role(n) == "push button"]))
        return
    press(buttons[0])
    what = f"acknowledging port {port}'s failure is announced"
    try:
        s.wait_for(lambda: announcements(recorder, words["acknowledged"].format(port=port),
                                         words["none_left"]), 60, what)
        checks.check(True, what)
    except TimeoutError as error:
        checks.check(False, what, str(error) + "; said: " + repr(
            [e[1] for e in recorder.events if e[2] == "notification"][-4:]))

    def closed():
        tiles = [s.name(n) for n in s.walk(app)
                 if s.role(n) == "list item" and s.name(n).startswith(words["row_port"].format(port=port) + ",")]
        return (open_rows() == [] and tiles and not any(words["open_in_tile"] in t for t in tiles)
                and tiles)

    try:
        s.wait_for(closed, 60, "the failure gone from the list and the tile")
        checks.check(True, "an acknowledged failure leaves the list and its tile's name")
    except TimeoutError as error:
        checks.check(False, "an acknowledged failure leaves the list and its tile's name",
                     str(error) + "; rows: " + repr(open_rows()))


def percents(node):
    """(the percentage a screen reader says for a bar: value over the span,
    the minimum not subtracted; how much of the bar is filled), from one
    reading: the bar moves while it is read."""
    value = node.queryValue()
    low, current, high = value.minimumValue, value.currentValue, value.maximumValue
    if high <= low:
        return 0, 0
    return int(current / (high - low) * 100), int((current - low) / (high - low) * 100)


def check_window(program, display, recorder, checks):
    title = "QUELMAR D115"
    process, app = start_program(program, ["--simulate=normal"], display, title)
    try:
        # A window manager gives a new window the keyboard as it opens, before
        # the controller is ready.
        s.focus_window(display, title)
        window = top_window(app)
        checks.check(s.role(window) == "frame", "the main window has the role frame",
                     s.role(window))
        try:
            s.wait_for(lambda: any("ONLINE" in t for _, t in readable(app)), 60,
                       "the device status ONLINE")
            checks.check(True, "the device status ONLINE is readable")
        except TimeoutError:
            checks.check(False, "the device status ONLINE is readable",
                         repr([t for _, t in readable(app)]))
        texts = [t for _, t in readable(app)]
        checks.check(any(re.search(r"version\D*\d+\.\d+", t, re.I) for t in texts),
                     "the firmware and device versions are readable with their numbers",
                     repr(texts))
        # Once the controller is ready, a control holds the focus.
        try:
            s.wait_for(lambda: [n for n in focused_nodes(app)
                                if s.role(n) not in FOCUS_IGNORED_ROLES], 20,
                       "a focused control")
            checks.check(True, "a control has the focus at start")
        except TimeoutError:
            checks.check(False, "a control has the focus at start", "nothing is focused")

        bars = [n for n in s.walk(app) if s.role(n) == "progress bar"]
        checks.check(len(bars) == 1, "the window has one progress bar", repr(bars))

        win = s.extents(window)
        exposed = []
        for node in s.walk(window):
            if node is window or not s.has_state(node, pyatspi.STATE_SHOWING):
                continue
            box = s.extents(node)
            if box and win and (box[0] >= win[0] + win[2] or box[1] >= win[1] + win[3]):
                exposed.append(s.name(node) or s.role(node))
            try:
                action = node.queryAction()
                if not s.has_state(node, pyatspi.STATE_SHOWING) and action.nActions:
                    exposed.append(s.name(node))
            except NotImplementedError:
                pass
        hidden_buttons = []
        for node in s.walk(window):
            if s.role(node) == "push button" and not s.has_state(node, pyatspi.STATE_SHOWING):
                try:
                    if node.queryAction().nActions:
                        hidden_buttons.append(s.name(node))
                except NotImplementedError:
                    pass
        checks.check(not exposed, "no control outside the window is reported as showing",
                     repr(exposed))
        checks.check(not hidden_buttons, "no hidden button can be pressed through accessibility",
                     repr(hidden_buttons))

        s.key(display, "Return", title)
        # The update moves the bar; every percentage heard on the way is the
        # part of the bar that is filled.
        heard = []

        def bar_moved():
            heard.append(percents(bars[0]))
            return heard[-1][1] > 0

        try:
            s.wait_for(lambda: bars and bar_moved(), 60, "the bar to move")
            checks.check(True, "Return starts the update")
        except TimeoutError:
            checks.check(False, "Return starts the update", "the bar stayed empty")
            return
        def stage_named():
            bar_moved()
            return [t for _, t in readable(app) if re.search(r"stage\W+(?!none\b)\w", t, re.I)]

        try:
            s.wait_for(stage_named, 60, "the stage's name")
            checks.check(True, "the stage of the update is readable")
        except TimeoutError:
            checks.check(False, "the stage of the update is readable",
                         repr([t for _, t in readable(app) if "stage" in t.lower()]))

        def ok_box():
            for desktop_app in pyatspi.Registry.getDesktop(0):
                if desktop_app is None:
                    continue
                for node in s.walk(desktop_app):
                    if s.role(node) == "alert" and any(
                            "ISP OK" in s.text_of(n) for n in s.walk(node)):
                        return node
            return None

        def sample_until_box():
            bar_moved()
            return ok_box()

        try:
            s.wait_for(sample_until_box, 240, "the box ISP OK")
            checks.check(True, "the box \"ISP OK\" is an alert")
        except TimeoutError:
            checks.check(False, "the box \"ISP OK\" is an alert",
                         repr([(s.role(n), s.text_of(n)) for n in s.walk(app)][:30]))
            return
        wrong = [pair for pair in heard if abs(pair[0] - pair[1]) > 1]
        checks.check(not wrong, "the bar is spoken as the percentage it shows",
                     f"(spoken, shown): {wrong[:5]}")
        # Closed with its OK button; how it closes is not what is checked.
        for node in s.walk(ok_box()):
            if s.role(node) == "push button":
                node.queryAction().doAction(0)
                break
        s.wait_for(lambda: ok_box() is None, 60, "the box to close")
        try:
            s.wait_for(lambda: [n for n in focused_nodes(app)
                                if s.role(n) not in FOCUS_IGNORED_ROLES], 30,
                       "the focus back in the window")
            checks.check(True, "the focus comes back after the box closes")
        except TimeoutError:
            checks.check(False, "the focus comes back after the box closes", "nothing is focused")
    finally:
        process.terminate()
        process.wait(timeout=30)


def check_orca_said(log_path, port, checks):
    said = spoken_lines(log_path)
    checks.check(any(f"Port {port}, failed" in line for line in said),
                 f"Orca says that port {port} failed", repr(said[-20:]))
    # On a list item it says the list, then the item's name, not its role.
    checks.check(any(re.match(r"'Port \S+, (ok|failed)", line) for line in said),
                 "Orca says a tile's port and result when Tab lands on it", repr(said[-20:]))


def stop(process):
    if process:
        process.terminate()
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=30)


def main():
    which, program = sys.argv[1], sys.argv[2]
    with_orca = "--orca" in sys.argv[3:]
    launcher_path = os.environ.get("AT_SPI_BUS_LAUNCHER", "/usr/libexec/at-spi-bus-launcher")
    checks = Checks()
    xvfb, display = s.start_display()
    os.environ["DISPLAY"] = display
    launcher = orca = None
    orca_dir = tempfile.mkdtemp(prefix="orca-")
    orca_log = os.path.join(orca_dir, "debug.log") if with_orca else None
    try:
        launcher = s.start_bus_launcher(launcher_path)
        if with_orca:
            orca = s.start_orca(orca_dir, orca_log)
        recorder = s.Recorder()
        if which == "station":
            port = check_station(program, display, recorder, checks)
        elif which == "station-de":
            port = check_station(program, display, recorder, checks, language="de")
        else:
            check_window(program, display, recorder, checks)
        recorder.close()
        if orca:
            # Its log is complete once it has ended.
            stop(orca)
            orca = None
            check_orca_said(orca_log, port, checks)
    except TimeoutError as error:
        checks.check(False, "the program ran", str(error))
    finally:
        stop(orca)
        shutil.rmtree(orca_dir, ignore_errors=True)
        if launcher:
            launcher.terminate()
            launcher.wait(timeout=30)
        xvfb.terminate()
        xvfb.wait(timeout=30)
    print(f"{checks.failed} check(s) failed" if checks.failed else "all checks passed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
