#!/usr/bin/env python3
"""The line programs' metrics as a site's Prometheus sees them.

prometheus_check.py CLI_PROGRAM STATION_PROGRAM

Starts a real Prometheus on loopback (a free port, storage in a temporary
folder, a scrape a second) with a scrape configuration for both programs:
`quelmar-d115-cli update --loop --all` and the station window (on a virtual
X display, its line started and stopped with Alt+S and Alt+T, as an
operator does), each on the simulated line with a seeded mix of faults.
Once every controller of the first round has its result and Prometheus has
scraped it, the station's line is stopped and the CLI interrupted; then the
counts Prometheus holds are compared with the CLI's tally and with each
program's results file, by outcome and by port. First, both programs refuse
a malformed --metrics and a port already taken (Prometheus's own) with one
sentence and exit code 2, an earlier trace left as it was. Exits 77
(skipped) only when Prometheus, Xvfb or xdotool is not installed.
"""
import collections
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

# Wide: every wait ends as soon as what it waits for is there.
LIMIT_S = 120
# At speed 2 an update takes about 7 s and a port's next controller comes
# 30 s after the last one left: the counts stand still long enough for the
# scrapes to land.
SCENARIO = "line,count=4,speed=2,gap=60000,faults=50,seed=11"
PORTS = 4


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, check, limit=LIMIT_S):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.2)
    fail("no " + what + " within %d s" % limit)


class Prometheus:
    def __init__(self, port):
        self.base = "http://127.0.0.1:%d" % port

    def query(self, promql):
        url = self.base + "/api/v1/query?" + urllib.parse.urlencode({"query": promql})
        try:
            with urllib.request.urlopen(url, timeout=5) as reply:
                body = json.load(reply)
        except OSError:
            return None
        if body.get("status") != "success":
            fail("query %s: %s" % (promql, body))
        return body["data"]["result"]

    def values(self, promql, *labels):
        """{label values: number} of an instant vector; None while Prometheus is not up."""
        result = self.query(promql)
        if result is None:
            return None
        return {tuple(r["metric"].get(l, "") for l in labels): float(r["value"][1]) for r in result}


def results_of(path):
    """The results file's unit records, whole lines only (a station's shift
    record, "event": "shift", is no unit's)."""
    records = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.endswith("\n"):
                    record = json.loads(line)
                    if "event" not in record:
                        records.append(record)
    return records


def by_outcome(records):
    return collections.Counter(r["result"] for r in records)


def by_port(records):
    return collections.Counter((r["port"], r["result"]) for r in records)


def settled(prom, station, results_path):
    """True once Prometheus holds every result the file has, none running,
    and at least the first round of every port."""
    records = results_of(results_path)
    if len(records) < PORTS:
        return False
    running = prom.values('quelmar_d115_units_running{station="%s"}' % station)
    units = prom.values('sum(quelmar_d115_units_total{station="%s"})' % station)
    if not running or not units:
        return False
    return list(running.values()) == [0] and list(units.values()) == [len(records)]


def compare(prom, station, records, source):
    """The last scraped counts of `station` against `records`."""
    outcomes = prom.values('last_over_time(quelmar_d115_units_total{station="%s"}[10m])'
                           % station, "outcome")
    want = by_outcome(records)
    for (outcome,), value in outcomes.items():
        if value != want.get(outcome, 0):
            fail("%s: %s is %g in Prometheus, %d in %s"
                 % (station, outcome, value, want.get(outcome, 0), source))
    missing = set(want) - {o for (o,) in outcomes}
    if missing:
        fail("%s: outcomes %s are not in Prometheus" % (station, sorted(missing)))
    ports = prom.values('last_over_time(quelmar_d115_port_units_total{station="%s"}[10m])'
                        % station, "port", "outcome")
    want_ports = by_port(records)
    for key, value in ports.items():
        if value != want_ports.get(key, 0):
            fail("%s: port %s %s is %g in Prometheus, %d in %s"
                 % (station, key[0], key[1], value, want_ports.get(key, 0), source))
    if {p for (p, _) in ports} != {r["port"] for r in records}:
        fail("%s: ports %s in Prometheus, %s in %s" % (station, sorted({p for (p, _) in ports}),
                                                       sorted({r["port"] for r in records}),
                                                       source))
    return outcomes


def refusals(cli, station, taken, work):
    """A malformed --metrics and a port already taken: one sentence, exit
    code 2, and a trace of an earlier run left as it was."""
    trace = os.path.join(work, "earlier.trace")
    with open(trace, "w") as f:
        f.write("an earlier run's trace\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    cases = [
        ([cli, "update", "--loop", "--metrics", "nine"], "--metrics takes [ADDRESS:]PORT"),
        ([cli, "update", "--loop", "--simulate", "--trace", trace, "--metrics", str(taken)],
         "cannot serve the metrics on 127.0.0.1:%d" % taken),
        ([station, "--metrics", "localhost:80"], "--metrics takes [ADDRESS:]PORT"),
        ([station, "--simulate", "--trace", trace, "--metrics", "127.0.0.1:%d" % taken],
         "cannot serve the metrics on 127.0.0.1:%d" % taken),
    ]
    for args, said in cases:
        run = subprocess.run(args, capture_output=True, text=True, env=env, timeout=LIMIT_S)
        lines = run.stderr.strip().split("\n")
        if run.returncode != 2 or len(lines) != 1 or said not in lines[0]:
            fail("%s: exit %d, stderr %r" % (" ".join(args[1:]), run.returncode, run.stderr))
    with open(trace) as f:
        if f.read() != "an earlier run's trace\n":
            fail("a refused --metrics changed the trace of an earlier run")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    cli, station_program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = [t for t in ("prometheus", "Xvfb", "xdotool") if not shutil.which(t)]
    if missing:
        print("SKIP: not installed: " + " ".join(missing))
        return 77

    work = tempfile.mkdtemp(prefix="quelmar-prometheus-")
    children = []

    def start(args, log, env=None):
        child = subprocess.Popen(args, stdout=open(os.path.join(work, log), "w"),
                                 stderr=subprocess.STDOUT, env=env, cwd=work)
        children.append(child)
        return child

    try:
        prom_port, cli_port, station_port = free_port(), free_port(), free_port()
        with open(os.path.join(work, "prometheus.yml"), "w") as f:
            f.write("global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\n"
                    "scrape_configs:\n  - job_name: line\n    static_configs:\n"
                    "      - targets: ['127.0.0.1:%d']\n        labels: {station: cli}\n"
                    "      - targets: ['127.0.0.1:%d']\n        labels: {station: window}\n"
                    % (cli_port, station_port))
        start(["prometheus", "--config.file=" + os.path.join(work, "prometheus.yml"),
               "--storage.tsdb.path=" + os.path.join(work, "tsdb"),
               "--web.listen-address=127.0.0.1:%d" % prom_port, "--log.level=warn"],
              "prometheus.log")
        prom = Prometheus(prom_port)
        wait_for("Prometheus", lambda: prom.query("up") is not None)
        refusals(cli, station_program, prom_port, work)

        # Each program with folders of its own: neither finds the other's locks.
        def env_for(name):
            env = dict(os.environ)
            for var in ("XDG_STATE_HOME", "XDG_RUNTIME_DIR"):
                path = os.path.join(work, name, var.lower())
                os.makedirs(path, mode=0o700)
                env[var] = path
            return env

        # The station on a display of its own.
        display_r, display_w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(display_w), "-screen", "0",
                                 "1280x900x24", "-nolisten", "tcp"], pass_fds=(display_w,),
                                stderr=subprocess.DEVNULL)
        children.append(xvfb)
        os.close(display_w)
        display = ":" + os.read(display_r, 32).decode().strip()
        os.close(display_r)
        station_env = env_for("station")
        station_env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        station_results = os.path.join(work, "station-results.jsonl")
        station = start([station_program, "--simulate=" + SCENARIO, "--metrics",
                         "127.0.0.1:%d" % station_port, "--results", station_results],
                        "station.log", station_env)

        cli_results = os.path.join(work, "cli-results.jsonl")
        cli_out = os.path.join(work, "cli.jsonl")
        cli_child = subprocess.Popen([cli, "update", "--loop", "--all", "--simulate=" + SCENARIO,
                                      "--metrics", str(cli_port), "--results", cli_results,
                                      "--json"], stdout=open(cli_out, "w"),
                                     stderr=open(os.path.join(work, "cli.err"), "w"),
                                     env=env_for("cli"), cwd=work)
        children.append(cli_child)

        def up(name):
            v = prom.values('up{station="%s"}' % name)
            return v and list(v.values()) == [1]
        wait_for("scrape of the CLI", lambda: up("cli"))
        wait_for("scrape of the station", lambda: up("window"))

        xdo_env = dict(os.environ, DISPLAY=display)
        window = wait_for("station window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "QUELMAR D115 station"],
            capture_output=True, text=True, env=xdo_env).stdout.split())[0]

        def key(keys):
            subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", keys],
                           env=xdo_env, check=False)

        started = prom.values('quelmar_d115_line_started{station="window"}')
        if started and list(started.values()) != [0]:
            fail("the station's line reads started before Start line")
        key("alt+s")
        wait_for("started line in Prometheus", lambda: prom.values(
            'quelmar_d115_line_started{station="window"}') == {(): 1})
        if prom.values('quelmar_d115_line_started{station="cli"}') != {(): 1}:
            fail("the CLI's loop does not read as a started line")

        wait_for("the CLI's first round in Prometheus",
                 lambda: settled(prom, "cli", cli_results))
        wait_for("the station's first round in Prometheus",
                 lambda: settled(prom, "window", station_results))

        # Stopped as an operator and a shell stop them.
        key("alt+t")
        wait_for("stopped line in Prometheus", lambda: prom.values(
            'quelmar_d115_line_started{station="window"}') == {(): 0})
        cli_child.send_signal(signal.SIGINT)
        try:
            code = cli_child.wait(timeout=LIMIT_S)
        except subprocess.TimeoutExpired:
            fail("the CLI did not end after Ctrl-C")
        if code != 130:
            fail("the CLI ended with %d after Ctrl-C, not 130" % code)

        cli_records = results_of(cli_results)
        outcomes = compare(prom, "cli", cli_records, "the CLI's results file")
        tally = [json.loads(l) for l in open(cli_out, encoding="utf-8")
                 if '"event":"tally"' in l]
        if not tally:
            fail("the CLI printed no tally")
        fields = {"ok": "ok", "up-to-date": "up_to_date", "failed": "failed",
                  "not-back": "not_back", "no-access": "no_access",
                  "keep-block-missing": "keep_block_missing", "busy": "busy"}
        for (outcome,), value in outcomes.items():
            if tally[-1][fields[outcome]] != value:
                fail("cli: %s is %g in Prometheus, %d in the tally"
                     % (outcome, value, tally[-1][fields[outcome]]))
        if tally[-1]["units"] != len(cli_records):
            fail("cli: the tally counts %d units, the results file %d"
                 % (tally[-1]["units"], len(cli_records)))
        compare(prom, "window", results_of(station_results), "the station's results file")

        # The image Prometheus was told of is the one the results name.
        info = prom.values('last_over_time(quelmar_d115_build_info[10m])', "station", "program",
                           "image_version", "image_checksum")
        for name, records, program in (("cli", cli_records, "quelmar-d115-cli"),
                                       ("window", results_of(station_results),
                                        "quelmar-d115-station")):
            want = (name, program, records[0]["image_version"], records[0]["image_checksum"])
            if info.get(want) != 1:
                fail("%s: build_info %s, the results file says %s" % (name, info, want))
        durations = prom.values('last_over_time(quelmar_d115_update_duration_seconds_count'
                                '{station="cli"}[10m])')
        updated = sum(1 for r in cli_records if r["result"] in ("ok", "failed", "not-back",
                                                                "keep-block-missing")
                      and r.get("phase") != "restart")
        if list(durations.values()) != [updated]:
            fail("cli: %s updates timed, %d in the results file" % (durations, updated))
        print("PASS: cli %d results %s, station %d results; Prometheus agrees"
              % (len(cli_records), dict(by_outcome(cli_records)),
                 len(results_of(station_results))), flush=True)
        return 0
    finally:
        for child in reversed(children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()
        if os.environ.get("KEEP_WORK"):
            print("work folder: " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
