#!/usr/bin/env bash
# Without any display a screenshot cannot be taken: one line says why and the
# exit status is 1; nothing crashes. (SDL's off-screen driver is switched off
# here so that "no display" really is none.)
set -u
bin="$1"; out="$2"
log="$out/no-display.log"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$bin" --screenshot "$out/none.png" --after 0.1 \
  --store "$out/no-display.db" 2>"$log"
rc=$?
cat "$log"
[ "$rc" -eq 1 ] || { echo "exit status $rc, wanted 1"; exit 1; }
[ "$(wc -l <"$log")" -eq 1 ] || { echo "wanted exactly one line"; exit 1; }
grep -q "no display" "$log" || { echo "the line does not say there is no display"; exit 1; }
[ ! -e "$out/none.png" ] || { echo "a screenshot appeared"; exit 1; }
exit 0
