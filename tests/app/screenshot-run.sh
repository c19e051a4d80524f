#!/usr/bin/env bash
# tombola --screenshot on the game scene: exits 0, writes a PNG of the
# window's size, and starts on SDL's dummy sound with one line about it.
set -u
bin="$1"; out="$2"
png="$out/app-screenshot.png"; log="$out/app-screenshot.log"
rm -f "$png" "$out/app-screenshot.db"*
SDL_AUDIODRIVER=tombola-no-such-driver "$bin" --scene juego --window 640x360 --screenshot "$png" --after 1 \
  --store "$out/app-screenshot.db" 2>"$log"
rc=$?
cat "$log"
[ "$rc" -eq 0 ] || { echo "exit status $rc"; exit 1; }
[ -s "$png" ] || { echo "no screenshot"; exit 1; }
size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$png")
[ "$size" = "640 360" ] || { echo "screenshot is $size, not 640 360"; exit 1; }
[ "$(grep -c "dummy audio driver" "$log")" -eq 1 ] || { echo "expected one line about the dummy audio driver"; exit 1; }
exit 0
