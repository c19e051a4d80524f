#!/usr/bin/env bash
# The .deb that `./tombola package` makes, built with CPack into a temporary
# folder and read with dpkg-deb: its control fields (name, version, section,
# maintainer, the libraries' packages found by dpkg-shlibdeps), the files it
# holds (and none of the build), and lintian's verdict.
# usage: deb-check.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
set -euo pipefail
build="$1"; source="$2"; id="$3"; version="$4"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack failed"; }
debs=("$tmp"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages"
deb="${debs[0]}"
echo "built $(basename "$deb")"

dpkg-deb --info "$deb" >"$tmp/info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tombola ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project is $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
depends="$(field Depends)"
for p in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbullet3.24 libsqlite3-0 \
         libespeak-ng1 libcurl4 espeak-ng-data fonts-dejavu-core; do
  [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "Depends lacks $p: $depends"
done

dpkg-deb --contents "$deb" >"$tmp/listing"
awk '{print $6}' "$tmp/listing" | sed 's|^\./|/|' >"$tmp/contents"
for f in /usr/games/tombola /usr/share/tombola/adverts/house.txt "/usr/share/applications/$id.desktop" \
         "/usr/share/metainfo/$id.metainfo.xml" "/usr/share/icons/hicolor/scalable/apps/$id.svg" \
         "/usr/share/icons/hicolor/48x48/apps/$id.png" "/usr/share/icons/hicolor/512x512/apps/$id.png" \
         /usr/share/man/man6/tombola.6.gz /usr/share/doc/tombola/copyright /usr/share/doc/tombola/changelog.gz; do
  grep -qxF "$f" "$tmp/contents" || fail "the package lacks $f"
done
if grep -vxE '/usr/|/usr/(games|share)/.*|/usr/bin/|/usr/bin/tombola' "$tmp/contents" >"$tmp/stray"; then
  fail "files outside /usr/games and /usr/share: $(tr '\n' ' ' <"$tmp/stray")"
fi
# /usr/bin holds only the link that puts the game on root's PATH too.
grep -qE '^l.* \./usr/bin/tombola -> \.\./games/tombola$' "$tmp/listing" ||
  fail "/usr/bin/tombola is not the link to ../games/tombola"
if grep -iE '_CPack|CMakeFiles|/build/|\.o$|\.a$|cmake' "$tmp/contents"; then fail "build files in the package"; fi
dpkg-deb -x "$deb" "$tmp/root"
if grep -rlF -e "$source" -e "$build" "$tmp/root" >"$tmp/leaks"; then
  fail "build paths in: $(tr '\n' ' ' <"$tmp/leaks")"
fi
"$tmp/root/usr/bin/tombola" --version | grep -qx "tombola $version (.*)" || fail "the packaged program's --version"
# Started by its name's link, the game finds its data in the package's tree.
home="$tmp/home"
mkdir -p "$home"
env -i PATH=/usr/bin:/bin HOME="$home" "$tmp/root/usr/bin/tombola" --headless --seed 4 \
  --script "$source/tests/package/installed_game.scn" 2>"$tmp/run.log" || { cat "$tmp/run.log"; fail "the packaged game failed"; }
if grep -E "no data folder|no house adverts" "$tmp/run.log"; then fail "the packaged program did not find its data"; fi

# Errors and warnings fail; what lintian only remarks on is printed. What it
# reports and the package overrides carries its reason in the overrides file.
rc=0
lintian --fail-on error,warning --info "$deb" >"$tmp/lintian.log" 2>&1 || rc=$?
grep -v "running with root privileges" "$tmp/lintian.log" || true
[ "$rc" -eq 0 ] || fail "lintian found errors or warnings (exit $rc)"
echo "the .deb: ok"
