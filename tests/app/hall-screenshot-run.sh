#!/usr/bin/env bash
# tombola --hall with --hall-screenshot on a resumed game: the hall window
# opens beside the game's, both pictures are written at the window's size,
# and the hall's shows the ball just called (57, a green G ball) in its place.
set -u
bin="$1"; out="$2"
game="$out/hall-game.png"; hall="$out/hall-display.png"; log="$out/hall-screenshot.log"
rm -f "$game" "$hall" "$out/hall-screenshot.db"*
script="$out/hall-screenshot.scn"
{
  echo "key SaveNumeroBolas = 1"
  echo "key SaveLetra = 1"
  for n in 3 21 57; do echo "key ContinuaNumero$n = 1"; done
  echo "key ContinuaNumeroBolas = 3"
  echo "key ContinuaUltima = 57"
  echo "key SaveBtnContinua = 1"
  echo "key SaveContinuar = 1"
  echo "load juego"
  echo "wait 1.5"
} > "$script"
SDL_AUDIODRIVER=dummy "$bin" --hall --window 640x360 --script "$script" --screenshot "$game" \
  --hall-screenshot "$hall" --store "$out/hall-screenshot.db" 2>"$log"
rc=$?
cat "$log"
[ "$rc" -eq 0 ] || { echo "exit status $rc"; exit 1; }
grep -q "hall display: opened" "$log" || { echo "the hall window did not open"; exit 1; }
for png in "$game" "$hall"; do [ -s "$png" ] || { echo "no $png"; exit 1; }; done
python3 - "$hall" <<'PY' || exit 1
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
w, h, depth, kind = struct.unpack(">IIBB", data[16:26])
assert (w, h) == (640, 360), f"the hall picture is {w}x{h}, not 640x360"
assert depth == 8 and kind in (2, 6), "an 8-bit RGB(A) picture"
chunks, i = b"", 8
while i < len(data):
    n, t = struct.unpack(">I4s", data[i:i + 8])
    if t == b"IDAT": chunks += data[i + 8:i + 8 + n]
    i += 12 + n
raw, bpp = zlib.decompress(chunks), 4 if kind == 6 else 3
stride, rows, prev = w * bpp, [], bytearray(w * bpp)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for x in range(stride):
        a = line[x - bpp] if x >= bpp else 0
        b, c = prev[x], prev[x - bpp] if x >= bpp else 0
        p = a + b - c
        pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][f]
        line[x] = (line[x] + pred) & 255
    rows.append(line); prev = line
# The ball's shell, left of its centre: the G column's green.
x, y = 23, 116
r, g, b = rows[y][x * bpp:x * bpp + 3]
assert g > 120 and g > r + 50 and g > b + 50, f"the ball just called is not green at ({x},{y}): {r},{g},{b}"
PY
exit 0
