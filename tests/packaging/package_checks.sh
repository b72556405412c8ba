#!/usr/bin/env bash
# Checks of the Debian package, one per ctest entry (package_tests.cmake).
#   package_checks.sh CHECK
# CHECK: build contents man_pages lintian hardening reproducible programs
#        desktop_entry metainfo udev_rules maintainer_scripts icons_current
#        configure
# The environment describes the build: QUELMAR_VERSION,
# QUELMAR_APP_ID, QUELMAR_PROGRAMS (space-separated), QUELMAR_VIDS (the three
# vendor-ID settings), QUELMAR_PACKAGE_DIR (the package builds; its file
# "settings" holds their -D options, one a line), QUELMAR_DEB_DIR,
# QUELMAR_COMPILER_LAUNCHER, QUELMAR_CMAKE, QUELMAR_CPACK,
# QUELMAR_UDEV_RULES (the generated rules), QUELMAR_SOURCE_DIR.
# A check exits 77 (skipped) only when a tool it needs is not installed.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit 77
}
readonly QUELMAR_PACKAGE=quelmar-d115

need() { # command [debian package]
    command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed (apt-get install ${2:-$1})"
}

the_deb() {
    local debs=("$QUELMAR_DEB_DIR"/*.deb)
    if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "expected one package in $QUELMAR_DEB_DIR (the test package_build makes it)"
    fi
    echo "${debs[0]}"
}

# Unpacks the package into $root, a temporary directory removed on exit.
unpack() {
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$(the_deb)" "$root"
}

# The vendor IDs as udev and sysfs write them: four lower-case hex digits.
vendor_ids() {
    local setting
    for setting in $QUELMAR_VIDS; do
        printf '%04x\n' "$((setting))"
    done | awk '!seen[$0]++'
}

expected_files() {
    local program size
    for program in $QUELMAR_PROGRAMS; do
        echo "./usr/bin/$program"
        echo "./usr/share/man/man1/$program.1.gz"
    done
    echo ./usr/lib/udev/rules.d/60-quelmar-d115.rules
    echo ./usr/share/applications/quelmar-d115.desktop
    echo ./usr/share/applications/quelmar-d115-station.desktop
    echo "./usr/share/metainfo/$QUELMAR_APP_ID.metainfo.xml"
    for size in 16 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x${size}/apps/quelmar-d115.png"
    done
    echo ./usr/share/icons/hicolor/scalable/apps/quelmar-d115.svg
    echo "./usr/share/doc/$QUELMAR_PACKAGE/copyright"
    echo "./usr/share/doc/$QUELMAR_PACKAGE/changelog.gz"
}

# build_package BUILD_DIR DEB_DIR [LAUNCHER]: configures a package build in
# BUILD_DIR, builds what the package holds and writes the package to DEB_DIR.
# The time stamps come from the build itself, never from this environment.
build_package() {
    local dir=$1 deb_dir=$2 launcher=${3:-}
    local settings
    mapfile -t settings <"$QUELMAR_PACKAGE_DIR/settings"
    rm -rf "$deb_dir"
    mkdir -p "$deb_dir"
    local log="$deb_dir/build.log"
    # ccache's base_dir turns the compiler's absolute paths relative before
    # the build's path map can rewrite them, so a package built through it
    # would differ from one built without: no rewriting here.
    if ! (unset SOURCE_DATE_EPOCH
        export CCACHE_BASEDIR=
        "$QUELMAR_CMAKE" -S "$QUELMAR_SOURCE_DIR" -B "$dir" "${settings[@]}" \
            "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" &&
            "$QUELMAR_CMAKE" --build "$dir" -j"$(nproc)" --target quelmar_package_contents &&
            "$QUELMAR_CPACK" -G DEB --config "$dir/CPackConfig.cmake" -B "$deb_dir") >"$log" 2>&1; then
        tail -n 60 "$log"
        fail "the package build in $dir failed (log: $log)"
    fi
    rm -rf "$deb_dir/_CPack_Packages"
}

check_build() {
    need dpkg-shlibdeps dpkg-dev
    need dpkg-buildflags dpkg-dev
    need file # cpack finds the programs for dpkg-shlibdeps with it
    # Kept from one run to the next: it builds again only what changed.
    build_package "$QUELMAR_PACKAGE_DIR/build" "$QUELMAR_DEB_DIR" "$QUELMAR_COMPILER_LAUNCHER"
    local deb
    deb=$(the_deb)
    local expected
    expected="${QUELMAR_PACKAGE}_${QUELMAR_VERSION}_$(dpkg --print-architecture).deb"
    [ "$(basename "$deb")" = "$expected" ] || fail "package is $(basename "$deb"), expected $expected"
    echo "built $deb"
}

check_contents() {
    local deb listing
    deb=$(the_deb)
    listing=$(dpkg-deb -c "$deb")
    echo "$listing"

    # Every file, and nothing else.
    local found
    found=$(awk '$1 ~ /^-/ { print $NF }' <<<"$listing" | sort)
    diff -u <(expected_files | sort) <(echo "$found") ||
        fail "package files differ from the expected list (- expected, + found)"

    # Owned by root; programs 0755, other files 0644, directories 0755.
    awk '$2 != "root/root" { print "wrong owner: " $0; bad = 1 }
         $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "wrong mode: " $0; bad = 1 }
         $1 ~ /^-/ && $NF ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print "wrong mode: " $0; bad = 1 }
         $1 ~ /^-/ && $NF !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print "wrong mode: " $0; bad = 1 }
         END { exit bad }' <<<"$listing" || fail "owners or modes are wrong"

    # The control fields: dependencies found from the shared libraries.
    local field value
    for field in Package Version Architecture Maintainer Section Depends; do
        value=$(dpkg-deb -f "$deb" "$field")
        [ -n "$value" ] || fail "control field $field is empty"
        echo "$field: $value"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = "$QUELMAR_PACKAGE" ] || fail "wrong package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$QUELMAR_VERSION" ] || fail "version is not the project's"
    local depends lib
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libc6 libqt6core6 libqt6widgets6 libqt6httpserver6 libhidapi-libusb0 libudev1; do
        grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
    done

    # Every member is dated by the source, not by the build.
    local stamp
    stamp=$(TZ=UTC date -d "@$(source_date)" '+%Y-%m-%d %H:%M:%S')
    TZ=UTC dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time |
        awk -v stamp="$stamp" '$4 " " $5 != stamp { print "dated otherwise: " $0; bad = 1 } END { exit bad }' ||
        fail "package members are not dated $stamp"
    echo "every member dated $stamp"

    unpack
    cmp "$root/usr/share/doc/$QUELMAR_PACKAGE/copyright" "$QUELMAR_SOURCE_DIR/LICENSE" ||
        fail "the copyright file is not LICENSE"
    grep -q "MIT License" "$root/usr/share/doc/$QUELMAR_PACKAGE/copyright" || fail "LICENSE is not MIT"
    gzip -dc "$root/usr/share/doc/$QUELMAR_PACKAGE/changelog.gz" | head -n 1 |
        grep -q "^$QUELMAR_PACKAGE ($QUELMAR_VERSION) " || fail "the changelog does not start with this version"
}

check_man_pages() {
    need man man-db
    unpack
    local program page text section
    for program in $QUELMAR_PROGRAMS; do
        page="$root/usr/share/man/man1/$program.1.gz"
        # man's own warnings (groff syntax, lines that cannot be set) are errors.
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$root/warnings") ||
            fail "man cannot show $page"
        if [ -s "$root/warnings" ]; then
            cat "$root/warnings"
            fail "man warns about $page"
        fi
        for section in NAME SYNOPSIS DESCRIPTION OPTIONS "SIMULATED CONTROLLER" "TRACE FORMAT" \
            "EXIT STATUS" ENVIRONMENT FILES; do
            grep -q "^$section\$" <<<"$text" || fail "$program.1 has no section $section"
        done
        for word in --simulate --trace --version bad-verify RELEASE V31419.tmp \
            quelmar-d115/ 60-quelmar-d115.rules; do
            grep -qF -- "$word" <<<"$text" || fail "$program.1 does not mention $word"
        done
        echo "$program.1: all sections present, no warnings"
    done
}

check_lintian() {
    need lintian
    local deb out
    deb=$(the_deb)
    # Warnings are listed for the reader; errors fail the check, and so does
    # any hardening tag: the package is built with Debian's hardening flags.
    out=$(lintian --info --display-info --fail-on error "$deb") || {
        echo "$out"
        fail "lintian reports errors"
    }
    echo "$out"
    ! grep -E '^[EWIP]: [^ ]+: hardening-' <<<"$out" || fail "lintian finds the programs not hardened"
    echo "lintian: no errors, no hardening tags"
}

# Every program in /usr/bin, whatever the package holds, has the features
# Debian's hardening flags give.
check_hardening() {
    need hardening-check devscripts
    need dpkg-buildflags dpkg-dev
    unpack
    local programs=("$root"/usr/bin/*)
    [ -f "${programs[0]}" ] || fail "the package has no programs in /usr/bin"
    # Control-flow protection is asked of them only where dpkg-buildflags
    # gives -fcf-protection (not yet on Debian 12).
    local options=()
    DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS | grep -q -- -fcf-protection ||
        options+=(--nocfprotection)
    hardening-check "${options[@]}" "${programs[@]}" || fail "programs without the hardening features"
}

# show_differences A B: what differs between two packages.
show_differences() {
    if command -v diffoscope >/dev/null 2>&1; then
        diffoscope --text - "$1" "$2" || true
        return
    fi
    echo "(diffoscope is not installed: the members that differ, found by cmp)"
    local work side deb tarball part file
    work=$(mktemp -d)
    for side in 1 2; do
        deb=$([ "$side" = 1 ] && echo "$1" || echo "$2")
        mkdir "$work/$side"
        (cd "$work/$side" && ar x "$deb" && ar tv "$deb" >ar.list)
        for tarball in "$work/$side"/*.tar.*; do
            part=$(basename "${tarball%%.tar.*}")
            mkdir "$work/$side/$part"
            tar -xf "$tarball" -C "$work/$side/$part"
            TZ=UTC tar -tvf "$tarball" --full-time >"$work/$side/$part.list"
        done
    done
    diff -u "$work/1/ar.list" "$work/2/ar.list" || true
    diff -u "$work/1/control.list" "$work/2/control.list" || true
    diff -u "$work/1/data.list" "$work/2/data.list" || true
    (cd "$work/1" && find control data -type f; cd "$work/2" && find control data -type f) |
        sort -u | while read -r file; do
            cmp -s "$work/1/$file" "$work/2/$file" || echo "differs: $file"
        done
    rm -rf "$work"
}

# A second package build, from scratch, in another folder at another depth,
# past any compiler cache, gives the same bytes.
check_reproducible() {
    need dpkg-shlibdeps dpkg-dev
    need dpkg-buildflags dpkg-dev
    need file
    local first rebuild="$QUELMAR_PACKAGE_DIR/rebuild"
    first=$(the_deb)
    rm -rf "$rebuild"
    local started=$SECONDS
    build_package "$rebuild/in/another/folder" "$rebuild/deb"
    echo "second package build: $((SECONDS - started)) s"
    local second=("$rebuild/deb"/*.deb)
    if ! cmp "$first" "${second[0]}"; then
        show_differences "$first" "${second[0]}"
        fail "two package builds of the same source differ (the second is kept in $rebuild)"
    fi
    rm -rf "$rebuild"
    echo "identical: $first"
}

# The time stamp a package build takes: the last commit's, else the date of
# the changelog's first entry.
source_date() {
    if git -C "$QUELMAR_SOURCE_DIR" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$QUELMAR_SOURCE_DIR" log -1 --format=%ct
    else
        changelog_date
    fi
}
changelog_date() {
    date -u -d "$(sed -n 's/^ -- .*  //p' "$QUELMAR_SOURCE_DIR/packaging/changelog.in" | head -n 1)" +%s
}

# What a configure says when given SETTINGS (one -D option a line) and
# whether it failed: "exit N" on the last line.
configure_output() { # SOURCE BUILD_DIR SETTINGS...
    local source=$1 dir=$2 status=0
    shift 2
    (unset SOURCE_DATE_EPOCH
        "$QUELMAR_CMAKE" -S "$source" -B "$dir" "$@") 2>&1 || status=$?
    echo "exit $status"
}

check_configure() {
    local settings
    work=$(mktemp -d) # global: the exit trap still needs it
    trap 'rm -rf "$work"' EXIT
    mapfile -t settings <"$QUELMAR_PACKAGE_DIR/settings"

    # A package build without its identity stops, naming what is missing.
    local dropped expected kept out
    while IFS=';' read -r dropped expected; do
        mapfile -t kept < <(printf '%s\n' "${settings[@]}" | grep -Ev "^-D($dropped)=")
        out=$(configure_output "$QUELMAR_SOURCE_DIR" "$work/no-identity" "${kept[@]}")
        rm -rf "$work/no-identity"
        [ "$(tail -n 1 <<<"$out")" != "exit 0" ] || fail "a package build without $dropped configured"
        grep -qF "not set: $expected." <<<"$(tr -s ' \n' ' ' <<<"$out")" ||
            fail "without $dropped the configure did not name $expected: $out"
        echo "without $dropped: stops, names $expected"
    done <<'CASES'
QUELMAR_APP_ID|QUELMAR_HOMEPAGE_URL|QUELMAR_SCREENSHOT_URL|QUELMAR_MAINTAINER;QUELMAR_APP_ID, QUELMAR_HOMEPAGE_URL, QUELMAR_SCREENSHOT_URL, QUELMAR_MAINTAINER
QUELMAR_MAINTAINER;QUELMAR_MAINTAINER
QUELMAR_SCREENSHOT_URL;QUELMAR_SCREENSHOT_URL
CASES

    # An ordinary build needs none of it.
    out=$(configure_output "$QUELMAR_SOURCE_DIR" "$work/ordinary")
    [ "$(tail -n 1 <<<"$out")" = "exit 0" ] || fail "an ordinary build without identity failed: $out"
    [ ! -e "$work/ordinary/CPackConfig.cmake" ] || fail "an ordinary build can make a package"
    rm -rf "$work/ordinary"
    echo "an ordinary build configures without identity and makes no package"

    # Outside a git checkout the time stamp is the changelog's date.
    if ! git -C "$QUELMAR_SOURCE_DIR" rev-parse --git-dir >/dev/null 2>&1; then
        echo "the source is no git checkout: package_contents checks the changelog's date"
        return
    fi
    mkdir "$work/source"
    git -C "$QUELMAR_SOURCE_DIR" ls-files -z --cached --others --exclude-standard |
        (cd "$QUELMAR_SOURCE_DIR" && xargs -0 cp --parents -t "$work/source" 2>/dev/null || true)
    [ -f "$work/source/CMakeLists.txt" ] || fail "could not copy the source"
    out=$(configure_output "$work/source" "$work/no-git" "${settings[@]}")
    [ "$(tail -n 1 <<<"$out")" = "exit 0" ] || fail "a package build outside git failed: $out"
    grep -qx -- "-- Package build: SOURCE_DATE_EPOCH $(changelog_date)" <<<"$out" ||
        fail "outside git the time stamp is not the changelog's date $(changelog_date): $out"
    echo "outside git: SOURCE_DATE_EPOCH $(changelog_date), the changelog's date"
}

check_programs() {
    unpack
    local program out
    for program in $QUELMAR_PROGRAMS; do
        out=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --version) ||
            fail "$program --version failed"
        [ "$out" = "$program $QUELMAR_VERSION" ] ||
            fail "$program --version printed '$out', expected '$program $QUELMAR_VERSION'"
        QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --help | grep -q -- --simulate ||
            fail "$program --help does not list --simulate"
        echo "$program: $out"
    done
    # The translations are inside the programs: the packaged ones speak German.
    local cli=$root/usr/bin/quelmar-d115-cli station=$root/usr/bin/quelmar-d115-station
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 "$cli" --help | grep -q '^Befehle:$' ||
        fail "quelmar-d115-cli --help under LANG=de_DE.UTF-8 is not German"
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
        "$station" --help | grep -q 'Fertigungslinien-Fenster' ||
        fail "quelmar-d115-station --help under LANG=de_DE.UTF-8 is not German"
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C "$cli" --help | grep -q '^Commands:$' ||
        fail "quelmar-d115-cli --help under LANG=C is not English"
    echo "the programs speak German under LANG=de_DE.UTF-8, English under LANG=C"
}

check_desktop_entry() {
    need desktop-file-validate desktop-file-utils
    unpack
    local name
    for name in quelmar-d115 quelmar-d115-station; do
        check_one_desktop_entry "$root/usr/share/applications/$name.desktop"
    done
}

check_one_desktop_entry() {
    local entry=$1 out
    # Hints count too: the entry must be clean.
    out=$(desktop-file-validate "$entry" 2>&1) || true
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$root/usr/bin/$exec" ] || fail "Exec=$exec is not a program of the package"
    if [ ! -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        [ ! -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ]; then
        fail "Icon=$icon is not in the package's hicolor icons"
    fi
    local key
    for key in Categories Keywords; do
        grep -q "^$key=..*;$" "$entry" || fail "the entry has no $key"
    done
    echo "desktop entry $(basename "$entry"): valid, Exec=$exec, Icon=$icon"
}

check_metainfo() {
    need appstreamcli appstream
    unpack
    local file="$root/usr/share/metainfo/$QUELMAR_APP_ID.metainfo.xml"
    # No network here: the screenshot and home page addresses are not fetched.
    appstreamcli validate --pedantic --no-net --explain "$file" || fail "appstreamcli validate failed"
    # The tree as installed: the launchable desktop entry must be there too.
    appstreamcli validate-tree --pedantic --no-net "$root" || fail "appstreamcli validate-tree failed"
    local vid
    for vid in $(vendor_ids); do
        grep -q "<modalias>usb:v${vid^^}p\*d\*</modalias>" "$file" ||
            fail "no modalias for vendor $vid"
    done
    grep -q "<release version=\"$QUELMAR_VERSION\"" "$file" || fail "no release $QUELMAR_VERSION"
    local name
    for name in quelmar-d115 quelmar-d115-station; do
        grep -q "<launchable type=\"desktop-id\">$name.desktop</launchable>" "$file" ||
            fail "no launchable for the package's desktop entry $name.desktop"
    done
}

check_udev_rules() {
    unpack
    local rules="$root/usr/lib/udev/rules.d/60-quelmar-d115.rules"
    # tst_udev_rules checks the rules of the build tree line by line; the
    # package must carry exactly that file.
    cmp "$rules" "$QUELMAR_UDEV_RULES" || fail "the packaged rules are not the generated ones"

    # Every rule line parses: comma-separated KEY[{attr}] OP "value" pairs.
    local pair='[A-Z]+(\{[A-Za-z_]+\})?(==|!=|=|\+=|-=|:=)"[^"]*"'
    local bad
    bad=$(grep -vE '^(#.*)?$' "$rules" | grep -vE "^$pair(, $pair)*\$" || true)
    [ -z "$bad" ] || fail "rule lines that do not parse: $bad"

    local vid
    for vid in $(vendor_ids); do
        grep -qxF "SUBSYSTEM==\"usb\", ENV{DEVTYPE}==\"usb_device\", ATTR{idVendor}==\"$vid\", TAG+=\"uaccess\"" "$rules" ||
            fail "no usb rule for vendor $vid"
        grep -qxF "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"$vid\", TAG+=\"uaccess\"" "$rules" ||
            fail "no hidraw rule for vendor $vid"
    done

    # udev's own parser, where this udev has it (systemd 253 and later).
    if command -v udevadm >/dev/null 2>&1 && udevadm verify --help >/dev/null 2>&1; then
        udevadm verify "$rules" || fail "udevadm verify rejects the rules"
        echo "udevadm verify: ok"
    else
        echo "udevadm verify is not available here: the rule lines were parsed by this check"
    fi
}

check_maintainer_scripts() {
    local deb
    deb=$(the_deb)
    control=$(mktemp -d) # global: the exit trap still needs it
    trap 'rm -rf "$control"' EXIT
    dpkg-deb -e "$deb" "$control/DEBIAN"
    local expected_pattern
    expected_pattern=$(vendor_ids | paste -sd '|')
    local script
    for script in postinst postrm; do
        local file="$control/DEBIAN/$script"
        [ -x "$file" ] || fail "$script is missing or not executable"
        [ "$(head -n 1 "$file")" = "#!/bin/sh" ] || fail "$script is not a /bin/sh script"
        sh -n "$file" || fail "$script does not parse"
        grep -qxF "            $expected_pattern)" "$file" ||
            fail "$script does not trigger exactly the vendor IDs $expected_pattern"
    done
    for script in preinst prerm; do
        [ ! -e "$control/DEBIAN/$script" ] || fail "unexpected maintainer script $script"
    done

    # Run them with a udevadm that only records its arguments. Without a
    # running udev (/run/udev) they must leave it alone.
    mkdir "$control/bin"
    printf '#!/bin/sh\necho "$*" >>"%s"\n' "$control/calls" >"$control/bin/udevadm"
    chmod +x "$control/bin/udevadm"
    local action argument
    for action in "postinst configure" "postrm remove" "postinst abort-upgrade" "postrm upgrade"; do
        : >"$control/calls"
        read -r script argument <<<"$action"
        PATH="$control/bin:$PATH" sh "$control/DEBIAN/$script" "$argument" || fail "$action failed"
        if [ -d /run/udev ] && { [ "$argument" = configure ] || [ "$argument" = remove ]; }; then
            grep -qx "control --reload-rules" "$control/calls" || fail "$action did not reload the rules"
            ! grep -v -e "^control --reload-rules\$" -e "^trigger --action=change --parent-match=/sys/bus/usb/devices/" "$control/calls" ||
                fail "$action ran other udevadm commands"
        else
            [ ! -s "$control/calls" ] || fail "$action ran udevadm: $(cat "$control/calls")"
        fi
        echo "$action: ok"
    done
}

check_icons_current() {
    need python3
    python3 "$QUELMAR_SOURCE_DIR/packaging/icons/draw_icon.py" --check
    echo "icons match packaging/icons/draw_icon.py"
}

check=${1:-}
case "$check" in
build | contents | man_pages | lintian | hardening | reproducible | programs | desktop_entry | \
    metainfo | udev_rules | maintainer_scripts | icons_current | configure)
    need dpkg-deb dpkg
    "check_$check"
    ;;
*)
    echo "usage: $0 build|contents|man_pages|lintian|hardening|reproducible|programs|desktop_entry|metainfo|udev_rules|maintainer_scripts|icons_current|configure" >&2
    exit 2
    ;;
esac
