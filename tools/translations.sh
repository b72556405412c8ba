#!/usr/bin/env bash
# The catalogues of the programs' words, translations/quelmar_LANG.ts.
#   tools/translations.sh update   run lupdate over the sources: new words come
#                                  in unfinished, words no longer used go
#                                  (then translate the unfinished ones, e.g. in
#                                  Qt Linguist, and commit)
#   tools/translations.sh check    fail when lupdate would leave a word of a
#                                  shipped language unfinished, or drop one
set -euo pipefail
cd "$(dirname "$0")/.."

# Every catalogue is refreshed; the shipped ones must be complete.
all_languages=(de es vi zh_CN)
mapfile -t languages < <(grep -E '^[A-Za-z_]+$' translations/shipped.txt || true)
# Every file that holds words a person reads: the command-line updater, the
# station, the start-up and options they share, and the window's additions.
# The window's fixed captions (sequence/window_host, app/) are no words to
# translate.
sources=(cli station launch windowstart sequence/window_words.cpp sequence/window_words.h)

lupdate_bin=${LUPDATE:-}
if [ -z "$lupdate_bin" ]; then
    for candidate in /usr/lib/qt6/bin/lupdate "$(qmake6 -query QT_HOST_BINS 2>/dev/null)/lupdate"; do
        if [ -x "$candidate" ]; then
            lupdate_bin=$candidate
            break
        fi
    done
fi
if [ -z "$lupdate_bin" ]; then
    echo "translations.sh: lupdate not found (Debian: apt-get install qt6-l10n-tools)" >&2
    exit 1
fi

# No source locations: a moved line changes no catalogue, so merges stay quiet.
run_lupdate() {
    "$lupdate_bin" -silent -locations none -no-obsolete -extensions cpp,h "${sources[@]}" -ts "$@"
}

mode=${1:-}
case "$mode" in
update)
    ts=()
    for l in "${all_languages[@]}"; do ts+=("translations/quelmar_$l.ts"); done
    run_lupdate "${ts[@]}"
    for f in "${ts[@]}"; do
        open=$(grep -c 'type="unfinished"' "$f" || true)
        echo "$f: $open unfinished"
    done
    ;;
check)
    if [ "${#languages[@]}" -eq 0 ]; then
        echo "translations.sh: no language is shipped yet (translations/shipped.txt)"
        exit 0
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    ts=()
    for l in "${languages[@]}"; do
        cp "translations/quelmar_$l.ts" "$work/"
        ts+=("$work/quelmar_$l.ts")
    done
    run_lupdate "${ts[@]}"
    status=0
    for l in "${languages[@]}"; do
        fresh=$work/quelmar_$l.ts
        open=$(grep -c 'type="unfinished"' "$fresh" || true)
        if [ "$open" -ne 0 ]; then
            echo "translations.sh: $open words of '$l' are unfinished or missing:" >&2
            grep -B2 'type="unfinished"' "$fresh" | grep '<source>' | sed 's/^ */    /' | head -n 20 >&2
            status=1
        fi
        if ! cmp -s "$fresh" "translations/quelmar_$l.ts"; then
            echo "translations.sh: translations/quelmar_$l.ts is not what lupdate makes of the sources:" >&2
            diff -u "translations/quelmar_$l.ts" "$fresh" | head -n 20 >&2 || true
            status=1
        fi
    done
    [ "$status" -eq 0 ] && echo "translations.sh: ${#languages[@]} catalogues complete"
    exit "$status"
    ;;
*)
    echo "usage: $0 update | check" >&2
    exit 2
    ;;
esac
