#!/usr/bin/env bash
# The hall display with a second monitor: on a private X server of two
# screens (SDL sees two displays), tombola --hall opens the hall full screen
# on the second, the game draws two balls, the caller's menu closes the hall
# and the game draws a third; and the same game with the hall opened by that
# button instead, for the third ball. Both draw the same balls: opening,
# drawing and closing the hall changed nothing in the game.
set -u
bin="$1"; out="$2"
command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb: skipped"; exit 77; }
work="$out/hall-two-monitors"
rm -rf "$work"; mkdir -p "$work"
# The server picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x720x24 -screen 1 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

spin() {
  echo "call Bombo.ActivarBombo"
  echo "wait-until field Cuenco.moverOn == 0 within 90"
  echo "wait-until field Cuenco.moverOn == 5 within 90"
}
# Two balls, the game menu's HALL button, a third ball.
{
  echo "key SaveNumeroBolas = 1"
  echo "key numeroVueltas = 1"
  echo "load juego"
  echo "wait 7"
  echo "call Bombo.ActivarBombo"
  echo "wait-until field Cuenco.moverOn == 5 within 90"
  spin
  echo "press btnMenu"
  echo "frames 10"
  echo "press btnSala"
  echo "frames 10"
  spin
  echo "print key ContinuaNumeroBolas"
  echo "print key ContinuaUltima"
  for n in $(seq 1 75); do echo "print key ContinuaNumero$n"; done
} > "$work/game.scn"

# $1: the run's name; the rest: its flags.
play() {
  local name="$1"; shift
  SDL_AUDIODRIVER=dummy "$bin" "$@" --seed 5 --window 640x360 --script "$work/game.scn" --screenshot "$work/$name.png" \
    --store "$work/$name.db" >"$work/$name.out" 2>"$work/$name.log"
  local rc=$?
  cat "$work/$name.log"
  [ "$rc" -eq 0 ] || { echo "the run $name ended with $rc"; exit 1; }
  [ "$(head -n1 "$work/$name.out")" = 3 ] || { cat "$work/$name.out"; echo "$name: not three balls drawn"; exit 1; }
}

# Open from the start, full screen on the second monitor; the button closes it.
play opened --hall
# (Xvfb's screens both start at 0,0 and no window manager sizes a full-screen
# window there, so its size is not looked at; which monitor is chosen and
# what happens when one goes is worked out for any list of monitors by the
# unit tests of the hall's placement.)
grep -q "hall display: full screen on monitor 2" "$work/opened.log" ||
  { echo "the hall did not go full screen on the second monitor"; exit 1; }
grep -q "hall display: closed" "$work/opened.log" || { echo "the caller's menu did not close the hall"; exit 1; }
# Closed at the start; the same button opens it for the last ball.
play closed
grep -q "hall display: full screen on monitor 2" "$work/closed.log" || { echo "the button did not open the hall"; exit 1; }
if grep -q "hall display: closed" "$work/closed.log"; then echo "the hall closed unasked"; exit 1; fi
# The hall only reads the game: open for the first balls or for the last,
# the same seed draws the same balls.
diff "$work/opened.out" "$work/closed.out" || { echo "the hall changed the game's draw"; exit 1; }
exit 0
