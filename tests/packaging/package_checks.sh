#!/usr/bin/env bash
# Checks of the Debian package, one per ctest entry (package_tests.cmake).
#   package_checks.sh CHECK
# CHECK: build contents man_pages lintian programs desktop_entry metainfo
#        udev_rules maintainer_scripts icons_current
# The environment describes the build: QUELMAR_VERSION,
# QUELMAR_APP_ID, QUELMAR_PROGRAMS (space-separated), QUELMAR_VIDS (the three
# vendor-ID settings), QUELMAR_DEB_DIR, QUELMAR_CPACK_CONFIG, QUELMAR_CPACK,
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

check_build() {
    need dpkg-shlibdeps dpkg-dev
    need file # cpack finds the programs for dpkg-shlibdeps with it
    rm -rf "$QUELMAR_DEB_DIR"
    mkdir -p "$QUELMAR_DEB_DIR"
    local log="$QUELMAR_DEB_DIR/cpack.log"
    if ! "$QUELMAR_CPACK" -G DEB --config "$QUELMAR_CPACK_CONFIG" -B "$QUELMAR_DEB_DIR" >"$log" 2>&1; then
        cat "$log"
        fail "cpack could not build the package"
    fi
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
    for lib in libc6 libqt6core6 libqt6widgets6 libhidapi-libusb0 libudev1; do
        grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
    done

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
    local deb
    deb=$(the_deb)
    # Warnings are listed for the reader; errors fail the check.
    lintian --info --display-info --fail-on error "$deb" || fail "lintian reports errors"
    echo "lintian: no errors"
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
build | contents | man_pages | lintian | programs | desktop_entry | metainfo | udev_rules | \
    maintainer_scripts | icons_current)
    need dpkg-deb dpkg
    "check_$check"
    ;;
*)
    echo "usage: $0 build|contents|man_pages|lintian|programs|desktop_entry|metainfo|udev_rules|maintainer_scripts|icons_current" >&2
    exit 2
    ;;
esac
