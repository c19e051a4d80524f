#!/usr/bin/env bash
# A game whose process is killed with SIGKILL resumes with exactly the balls
# counted before the kill; the next ball continues the count.
# usage: kill_and_resume.sh TOMBOLA
set -u
bin="$1"
dir="$(mktemp -d)"
pid=""
cleanup() { [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT

cat > "$dir/play.scn" <<'SCN'
key SaveNumeroBolas = 1
load juego
wait 6.5
call Toque.BotonAutomatico
wait-until field Cuenco.cuentaBolas >= 4 within 600
print "counted"
wait 3600
SCN
"$bin" --headless --seed 11 --store "$dir/s.db" --script "$dir/play.scn" > "$dir/out" 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  grep -q counted "$dir/out" && break
  kill -0 "$pid" 2>/dev/null || { echo "the game ended early"; cat "$dir/out"; exit 1; }
  sleep 0.1
done
grep -q counted "$dir/out" || { echo "no ball in time"; exit 1; }
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=""

cat > "$dir/resume.scn" <<'SCN'
let n key ContinuaNumeroBolas
expect $n >= 4
key SaveContinuar = 1
load juego
expect field Cuenco.cuentaBolas == $n
wait 1.5
expect count tag luz == $n
expect key SaveContinuar == 0
call Toque.BotonAutomatico
wait-until field Cuenco.cuentaBolas > $n within 120
expect key ContinuaNumeroBolas == field Cuenco.cuentaBolas
SCN
"$bin" --headless --seed 12 --store "$dir/s.db" --script "$dir/resume.scn"
