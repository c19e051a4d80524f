#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR, then the installed program run
# from there: the layout the desktop looks for, the desktop entry and the
# AppStream file valid, no path of the build compiled in, and a headless game
# from the start menu to three called balls that finds its data beside its
# own prefix and writes only to the XDG folders of the user.
# usage: install-check.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
set -euo pipefail
build="$1"; source="$2"; id="$3"; version="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$tmp/stage" cmake --install "$build" --prefix /usr --strip >"$tmp/install.log" ||
  { cat "$tmp/install.log"; fail "cmake --install failed"; }
usr="$tmp/stage/usr"

for f in bin/tombola share/tombola/adverts/house.txt \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/tombola.6.gz \
         share/doc/tombola/copyright; do
  [ -e "$usr/$f" ] || fail "not installed: $f"
done
for size in 16 24 32 48 64 128 256 512; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "no ${size}px icon"
  # The PNG header's width and height (big-endian at bytes 16 and 20).
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done
# Nothing outside the prefix.
[ "$(ls "$tmp/stage")" = "usr" ] || fail "files outside the prefix: $(ls "$tmp/stage")"

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" ||
  { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream release is not $version"
gzip -dc "$usr/share/man/man6/tombola.6.gz" | grep -q "^\.TH TOMBOLA 6 .*\"tombola $version\"" ||
  fail "the manual page is not that of $version"

# No folder of the source or the build in any installed file.
if grep -rlF -e "$source" -e "$build" "$usr" >"$tmp/leaks"; then
  fail "build paths in: $(tr '\n' ' ' <"$tmp/leaks")"
fi

bin="$usr/bin/tombola"
out="$("$bin" --version)"
[[ "$out" =~ ^tombola\ ${version//./\\.}\ \(.+\)$ ]] || fail "--version printed \"$out\""

# The headless game, as a user with nothing set up yet.
home="$tmp/home"
mkdir -p "$home"
before="$(cd "$tmp/stage" && find . -printf '%p %s %T@\n' | sort)"
(cd "$home" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
   SDL_AUDIODRIVER=dummy "$bin" --headless --seed 3 --script "$here/installed_game.scn") 2>"$tmp/run.log" ||
  { cat "$tmp/run.log"; fail "the installed program's game failed"; }
cat "$tmp/run.log"
if grep -E "no data folder|no house adverts" "$tmp/run.log"; then fail "it did not find its data in the prefix"; fi
[ -f "$home/data/tombola/settings.db" ] || fail "no settings in \$XDG_DATA_HOME/tombola"
after="$(cd "$tmp/stage" && find . -printf '%p %s %T@\n' | sort)"
[ "$before" = "$after" ] || fail "the run changed the prefix: $(diff <(echo "$before") <(echo "$after") | head -5)"
echo "installed layout, desktop files and headless game: ok"
