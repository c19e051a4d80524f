#!/usr/bin/env bash
# Runs one scenario file with a fresh store and checks the exit status.
# usage: run-scenario.sh TOMBOLA FILE EXPECTED_STATUS [EXTRA FLAGS...]
set -u
bin="$1"; file="$2"; expected="$3"; shift 3
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --seed 1 --store "$dir/settings.db" --script "$file" "$@"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "expected exit status $expected, got $status" >&2
  exit 1
fi
exit 0
