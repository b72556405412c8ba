#!/usr/bin/env python3
"""quelmar-d115-cli's words for a person all go through its catalogue, and
the C locale changes nothing.

cli_words_check.py CLI PSEUDO_DIR STATION

Runs the main paths (help, list, an update that passes and one that fails,
usage errors, none found) in the pseudo-translation and finds no word left
unmarked; runs --json in it and finds every output as in English; runs each
path under the locales that mean English (C, C over LANGUAGE, no catalogue,
English first) and finds the very same bytes.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unmarked import unmarked_words  # noqa: E402

CLI, PSEUDO_DIR, STATION = sys.argv[1], sys.argv[2], sys.argv[3]
LOCALE_VARS = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")

PATHS = [
    ["--help"],
    ["update", "--help"],
    ["list", "--help"],
    ["list", "--simulate"],
    ["info"],
    ["update", "--simulate=normal,speed=10"],
    ["update", "--simulate=bad-verify,speed=10"],
    ["update", "--simulate=absent"],
    ["update", "--simulate=no-access"],
    ["update", "--bogus"],
    ["update", "--wait", "x"],
    ["frobnicate"],
    ["update", "--simulate=nonesuch"],
    ["station", "--help"],
    ["station", "--trace="],
]

# A run's clock and pace: the only bytes that may differ between two runs.
TIMES = re.compile(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d|\d+(\.\d)? s\b")


def run(args, **env_vars):
    env = {k: v for k, v in os.environ.items() if k not in LOCALE_VARS}
    env.pop("QUELMAR_D115_TEST_TRANSLATIONS", None)
    env.update(env_vars)
    # The station's own paths, before its window: help and a usage error.
    program = [STATION] + args[1:] if args[:1] == ["station"] else [CLI] + args
    done = subprocess.run(program, env=env, capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def pseudo(args):
    return run(args, LANG="en_US.UTF-8", LANGUAGE="qps",
               QUELMAR_D115_TEST_TRANSLATIONS=PSEUDO_DIR)


failures = []

for args in PATHS:
    code, out, err = pseudo(args)
    if "⟦" not in out + err:
        failures.append(f"{args}: the pseudo-translation was not loaded:\n{out}{err}")
        continue
    for name, text in (("stdout", out), ("stderr", err)):
        words = unmarked_words(text)
        if words:
            failures.append(f"{args} {name}: untranslated {words} in:\n{text}")

# What a program reads stays English in every language: the JSON events, and
# the exit codes.
for args in (["update", "--simulate=bad-verify,speed=10", "--json"], ["list", "--simulate", "--json"]):
    code, out, err = pseudo(args)
    ref_code, ref_out, ref_err = run(args, LANG="C")
    if "⟦" in out + err or code != ref_code:
        failures.append(f"{args}: JSON run translated or its code differs ({code} vs {ref_code})")

ENGLISH = [
    dict(LANG="C", LANGUAGE="qps", QUELMAR_D115_TEST_TRANSLATIONS=PSEUDO_DIR),
    dict(LC_ALL="C", LANG="de_DE.UTF-8", LANGUAGE="de"),
    dict(),
    dict(LANG="xx_YY.UTF-8"),
    dict(LANG="de_DE.UTF-8", LANGUAGE="en:de"),
    dict(LC_ALL="POSIX", LC_MESSAGES="zh_CN.UTF-8"),
]
for args in PATHS:
    reference = run(args, LANG="C")
    ref = (reference[0], TIMES.sub("T", reference[1]), TIMES.sub("T", reference[2]))
    for env in ENGLISH:
        got = run(args, **env)
        if (got[0], TIMES.sub("T", got[1]), TIMES.sub("T", got[2])) != ref:
            failures.append(f"{args} under {env}: not the C locale's output:\n{got[1]}{got[2]}\n"
                            f"--- the C locale's:\n{reference[1]}{reference[2]}")

# A shipped language really is another language.
SHIPPED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations",
                       "shipped.txt")
with open(SHIPPED, encoding="utf-8") as listing:
    shipped = [line.strip() for line in listing if re.fullmatch(r"[A-Za-z_]+", line.strip())]
for language in shipped:
    code, out, err = run(["--help"], LANG=f"{language}.UTF-8")
    if out == run(["--help"], LANG="C")[1]:
        failures.append(f"--help under LANG={language}.UTF-8 is the English one")

for f in failures:
    print(f, file=sys.stderr)
print(f"{len(PATHS)} paths: {len(failures)} failed")
sys.exit(1 if failures else 0)
