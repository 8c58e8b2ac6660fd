#!/usr/bin/env bash
# Installs a build tree into a temporary DESTDIR under a prefix it was not configured with,
# checks every installed file by name and with the desktop's validators, then builds the
# .deb with CPack and checks its control fields and its contents, that every place that names
# the version names the same one, that nothing names an address the game does not have, and
# runs the package's own smoke test (debian/tests) on the packaged executable.
# Usage: test_install.sh BUILD_DIR
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -eq 1 ] || fail "usage: test_install.sh BUILD_DIR"
build=$(cd "$1" && pwd) || fail "no build directory $1"
[ -f "$build/install_layout.sh" ] || fail "$build is not a configured build tree"
# shellcheck source=/dev/null
. "$build/install_layout.sh"

for tool in desktop-file-validate appstreamcli dpkg-deb dpkg-parsechangelog cpack file groff gzip readelf \
            xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup.sh --test)"
done
[ -x "$EXECUTABLE" ] || fail "the executable $EXECUTABLE has not been built"
[ -f "$build/spindrel.6.gz" ] || fail "the compressed manual page has not been built"
[ -f "$SOURCE_DIR/docs/manual.html" ] || fail "docs/manual.html is missing from the source tree"

# The icon sizes the art provides; 48x48 is the size every icon theme falls back to.
icons=()
for png in "$SOURCE_DIR"/resources/icons/hicolor/*/spindrel.png; do
    [ -f "$png" ] || continue
    size=$(basename "$(dirname "$png")")
    icons+=("$DATADIR/icons/hicolor/$size/apps/$APP_ID.png")
done
[ ${#icons[@]} -gt 0 ] || fail "no icons in resources/icons/hicolor/<N>x<N>/spindrel.png"
[ -f "$SOURCE_DIR/resources/icons/hicolor/48x48/spindrel.png" ] || fail "no 48x48 icon"

# Every file an install must hold, relative to the prefix, and nothing else.
expected=(
    "$BINDIR/spindrel"
    "$DATADIR/applications/$APP_ID.desktop"
    "$DATADIR/metainfo/$APP_ID.metainfo.xml"
    "$MANDIR/man6/spindrel.6.gz"
    "$DATADIR/spindrel/manual/manual.html"
    "$DATADIR/spindrel/manual/screenshot.png"
    "$DATADIR/spindrel/manual/screenshot-options.png"
    "$DOCDIR/manual.html"
    "$DOCDIR/screenshot.png"
    "$DOCDIR/screenshot-options.png"
    "$DOCDIR/copyright"
    "$DOCDIR/changelog.gz"
    "${icons[@]}"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The expected files under a prefix, as paths relative to the root, sorted.
expect_files() {
    local f
    for f in "${expected[@]}"; do
        echo "${1#/}/$f"
    done | sort
}

check_desktop_entry() {
    local entry=$1 exe=$2
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
    grep -qx "Exec=$exe" "$entry" || fail "$entry does not start $exe: $(grep '^Exec=' "$entry")"
    grep -qx "TryExec=$exe" "$entry" || fail "$entry has no TryExec=$exe"
    grep -qx "Icon=$APP_ID" "$entry" || fail "$entry does not name the icon $APP_ID"
    grep -qx "Categories=Game;LogicGame;" "$entry" || fail "$entry is not in Game;LogicGame;"
    grep -q "^Comment=." "$entry" || fail "$entry has no Comment"
}

# --- cmake --install into DESTDIR, with a prefix of its own ---------------------------
root=$work/root
prefix=/opt/spindrel-install-test-$$
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
[ ! -e "$prefix" ] || { rm -rf "$prefix"; fail "the install wrote outside DESTDIR"; }

(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) >"$work/installed"
expect_files "$prefix" >"$work/expected"
diff -u "$work/expected" "$work/installed" >&2 || fail "installed files differ from the expected list"

top=$root$prefix
file -b "$top/$BINDIR/spindrel" | grep -q '^ELF .* executable' ||
    fail "$BINDIR/spindrel is not an executable: $(file -b "$top/$BINDIR/spindrel")"
[ -x "$top/$BINDIR/spindrel" ] || fail "$BINDIR/spindrel is not executable"

check_desktop_entry "$top/$DATADIR/applications/$APP_ID.desktop" "$prefix/$BINDIR/spindrel"

metainfo=$top/$DATADIR/metainfo/$APP_ID.metainfo.xml
# Runs appstreamcli with the given arguments; fails, saying WHAT, on any tag but info (the
# tree check indents its tags).
# Newer appstream asks for a home page, which the game leaves out until its packager gives one
# (SPINDREL_HOMEPAGE): that one warning alone is said, not failed.
appstream_clean() {
    local what=$1 status=0 tags
    shift
    appstreamcli "$@" >"$work/as.log" 2>&1 || status=$?
    tags=$(grep -E '^\s*[EWP]: ' "$work/as.log" || true)
    if [ -z "$HOMEPAGE" ] && grep -q 'url-homepage-missing' <<<"$tags"; then
        echo "-- appstreamcli: no home page given (set SPINDREL_HOMEPAGE when packaging)"
        tags=$(grep -v 'url-homepage-missing' <<<"$tags" || true)
        [ -n "$tags" ] || status=0
    fi
    [ "$status" -eq 0 ] || { cat "$work/as.log" >&2; fail "appstreamcli rejects $what"; }
    [ -z "$tags" ] || { echo "$tags" >&2; fail "appstreamcli has more than info tags for $what"; }
}
# Nothing but info tags, even pedantic.
appstream_clean "$metainfo" validate --pedantic --no-net "$metainfo"
for tag in '<control>keyboard</control>' '<control>gamepad</control>' \
           '<content_rating type="oars-1.1"' '<developer id="io.github.spindrel">'; do
    grep -qF "$tag" "$metainfo" || fail "the metainfo lacks $tag"
done
# Addresses only where the build was given the game's home page, and all of them there.
if [ -n "$HOMEPAGE" ]; then
    grep -qF "<url type=\"homepage\">$HOMEPAGE</url>" "$metainfo" || fail "the metainfo lacks $HOMEPAGE"
    grep -qF "<caption>" "$metainfo" || fail "the metainfo has no screenshots at $HOMEPAGE"
    ! grep -o 'https\?://[^<"]*' "$metainfo" | grep -v "^$HOMEPAGE" | grep -q . ||
        fail "the metainfo names an address off $HOMEPAGE"
else
    ! grep -q '<url\|<image\|https\?://' "$metainfo" ||
        fail "the metainfo names an address with no home page given: $(grep -m1 'https\?://' "$metainfo")"
fi
! grep -rqi 'example\.\(org\|com\|net\)' "$top" "$SOURCE_DIR/debian" "$SOURCE_DIR/resources/desktop" ||
    fail "a placeholder address is left: $(grep -rli 'example\.\(org\|com\|net\)' "$top" "$SOURCE_DIR/debian" | head -n1)"
appstream_clean "the installed tree" validate-tree --no-net "$top"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $APP_ID.desktop"
grep -q "<release version=\"$PACKAGE_VERSION\"" "$metainfo" || fail "the metainfo (CHANGELOG.md) has no release $PACKAGE_VERSION"

man=$top/$MANDIR/man6/spindrel.6.gz
gzip -t "$man" || fail "the manual page is not valid gzip"
zcat "$man" | groff -t -man -ww -z 2>"$work/man.log" || fail "groff cannot format the manual page"
[ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "groff warns about the manual page"; }
for section in KEYS MENUS SCORING FILES; do
    zcat "$man" | grep -qx "\.SH $section" || fail "the manual page has no $section section"
done
zcat "$man" | grep -q 'Quillon/Spindrel/highscores' || fail "the manual page omits the scores file"
zcat "$man" | grep -q "^\.TH SPINDREL 6 .* \"Spindrel $PACKAGE_VERSION\"" ||
    fail "the manual page is not of version $PACKAGE_VERSION: $(zcat "$man" | grep '^\.TH')"
! zcat "$man" | grep -q '@' || fail "the manual page has a placeholder left: $(zcat "$man" | grep '@')"

# The doc folder links to the manual the game opens, relatively, so the links hold anywhere.
for f in manual.html screenshot.png screenshot-options.png; do
    cmp -s "$SOURCE_DIR/docs/$f" "$top/$DATADIR/spindrel/manual/$f" || fail "the manual's $f differs"
    [ -L "$top/$DOCDIR/$f" ] || fail "the doc folder's $f is not a link"
    [[ $(readlink "$top/$DOCDIR/$f") != /* ]] || fail "the doc folder's $f links to an absolute path"
    [ "$(readlink -f "$top/$DOCDIR/$f")" = "$(readlink -f "$top/$DATADIR/spindrel/manual/$f")" ] ||
        fail "the doc folder's $f links to $(readlink "$top/$DOCDIR/$f")"
done
zcat "$top/$DOCDIR/changelog.gz" | cmp -s - "$SOURCE_DIR/CHANGELOG.md" || fail "changelog.gz is not CHANGELOG.md"
grep -q 'Attribution-ShareAlike 4.0 International Public License' "$top/$DOCDIR/copyright" ||
    fail "the copyright file lacks the CC-BY-SA-4.0 text"

for icon in "${icons[@]}"; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    kind=$(file -b "$top/$icon")
    [[ $kind == "PNG image data, ${size/x/ x },"* ]] || fail "$icon is not a $size PNG: $kind"
done

# --- one version everywhere -----------------------------------------------------------
[[ $PACKAGE_VERSION =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the version $PACKAGE_VERSION has not three parts"
[ "$("$EXECUTABLE" --version)" = "spindrel $PACKAGE_VERSION" ] ||
    fail "--version says $("$EXECUTABLE" --version), not $PACKAGE_VERSION"
# The About box's caption is made from the same constant as --version's line.
grep -qaF "Spindrel v" "$EXECUTABLE" || fail "the About box's caption is not in the executable"
[ "$(dpkg-parsechangelog -l "$SOURCE_DIR/debian/changelog" -S Version)" = "$PACKAGE_VERSION" ] ||
    fail "debian/changelog's last entry is not $PACKAGE_VERSION"
[ "$(grep -m1 '^## \[' "$SOURCE_DIR/CHANGELOG.md")" = "## [$PACKAGE_VERSION] - $(grep -m1 -o "<release version=\"$PACKAGE_VERSION\" date=\"[0-9-]*" "$metainfo" | sed 's/.*date="//')" ] ||
    fail "CHANGELOG.md's newest entry is not $PACKAGE_VERSION as the metainfo dates it"

# --- the Debian package --------------------------------------------------------------
# A packager names themself; the test stands in for one.
maintainer=${MAINTAINER:-"Package Test <package-test@localhost.localdomain>"}
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" \
      -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=$maintainer" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/pkg/spindrel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single spindrel_*.deb"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "spindrel_${PACKAGE_VERSION}_$arch.deb" ] || fail "unexpected name $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = spindrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$PACKAGE_VERSION" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[[ $(field Maintainer) == *?\<*@*\> ]] || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Description | wc -l)" -gt 1 ] || fail "the Description has no long text"

# Package names of a relation field, alternatives and version constraints dropped.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/:.*//; s/[[:space:]]//g' | sed '/^$/d'; }
# Read whole first: grep -q would leave early and fail the pipe (pipefail).
depends=$(names Depends)
recommends=$(names Recommends)
for dep in libsdl2-2.0-0 libgl1 libglu1-mesa; do
    grep -qx "$dep" <<<"$depends" || fail "Depends lacks $dep: $(field Depends)"
done
grep -qx fonts-liberation2 <<<"$depends
$recommends" ||
    fail "neither Depends nor Recommends names fonts-liberation2"
for rec in xdg-utils libdecor-0-plugin-1-cairo; do
    grep -qx "$rec" <<<"$recommends" || fail "Recommends lacks $rec: $(field Recommends)"
done
grep -q "^Recommends:.*xdg-utils" "$SOURCE_DIR/debian/control" || fail "debian/control does not recommend xdg-utils"
grep -q "^Recommends:.*libdecor-0-plugin-1" "$SOURCE_DIR/debian/control" ||
    fail "debian/control does not recommend a libdecor plugin"

dpkg-deb -c "$deb" >"$work/contents"
grep -v '^d' "$work/contents" | awk '{print $6}' | sed 's|^\./||' | sort >"$work/packaged"
# The package adds what a Debian build's helpers add: its own changelog and the doc-base entry.
doc_base=${DOCDIR%/doc/spindrel}/doc-base/spindrel
expected+=("$DOCDIR/changelog.Debian.gz" "$doc_base")
expect_files "$PREFIX" >"$work/expected"
diff -u "$work/expected" "$work/packaged" >&2 || fail "the .deb's files differ from the expected list"
grep -q "^-rwxr-xr-x root/root .* \./${PREFIX#/}/$BINDIR/spindrel$" "$work/contents" ||
    fail "the packaged executable is not root-owned mode 755"

dpkg-deb -x "$deb" "$work/unpacked"
# The About box opens the manual from the data folder compiled into the game, never the docs.
grep -qaF "$PREFIX/$DATADIR/spindrel/manual" "$work/unpacked$PREFIX/$BINDIR/spindrel" ||
    fail "the packaged game does not look for its manual in $PREFIX/$DATADIR/spindrel/manual"
! grep -qaF "$PREFIX/$DOCDIR" "$work/unpacked$PREFIX/$BINDIR/spindrel" ||
    fail "the packaged game needs $PREFIX/$DOCDIR at run time"
# Nor does it know where it was built (only its debugging notes may say).
objcopy --strip-debug "$work/unpacked$PREFIX/$BINDIR/spindrel" "$work/stripped"
if grep -qaF "$SOURCE_DIR" "$work/stripped"; then
    fail "the packaged game holds its source folder $SOURCE_DIR"
fi
readelf -d "$work/unpacked$PREFIX/$BINDIR/spindrel" | grep -q 'BIND_NOW\|FLAGS.*NOW' ||
    fail "the packaged game is not linked with -z now"
! readelf -S "$work/unpacked$PREFIX/$BINDIR/spindrel" | grep -q ' \.comment ' ||
    fail "the packaged game keeps its .comment section"
zcat "$work/unpacked$PREFIX/$DOCDIR/changelog.Debian.gz" >"$work/changelog.Debian"
[ "$(dpkg-parsechangelog -l "$work/changelog.Debian" -S Version)" = "$PACKAGE_VERSION" ] ||
    fail "changelog.Debian.gz is not a Debian changelog of $PACKAGE_VERSION"
grep -qx "Index: $PREFIX/$DOCDIR/manual.html" "$work/unpacked$PREFIX/$doc_base" ||
    fail "the doc-base entry does not name $PREFIX/$DOCDIR/manual.html"
check_desktop_entry "$work/unpacked$PREFIX/$DATADIR/applications/$APP_ID.desktop" \
    "$PREFIX/$BINDIR/spindrel"

# The smoke test the archive's CI runs, here on the packaged executable.
grep -qx "Tests: smoke" "$SOURCE_DIR/debian/tests/control" || fail "debian/tests/control names no smoke test"
smoke_display=${SPINDREL_TEST_DISPLAYS:-}
AUTOPKGTEST_TMP=$work/smoke SMOKE_DISPLAY=$smoke_display \
    SPINDREL_EXECUTABLE="$work/unpacked$PREFIX/$BINDIR/spindrel" \
    sh "$SOURCE_DIR/debian/tests/smoke" >"$work/smoke.log" 2>&1 ||
    { cat "$work/smoke.log" >&2; fail "the package's smoke test failed"; }
grep -q '^PASS' "$work/smoke.log" || { cat "$work/smoke.log" >&2; fail "the smoke test did not pass"; }

echo "install and package checks passed: $(basename "$deb")"
