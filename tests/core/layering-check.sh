#!/usr/bin/env bash
# The program's layers point one way: the engine knows nothing above it, the
# renderer reads only the engine, and no library of ours depends on itself
# through others. Fails naming the file and its include, or the loop.
#   layering-check.sh SOURCE_DIR
set -euo pipefail
src="$1/src"
fail=0

# Folders of src/ a layer may include from (quoted includes "folder/...";
# a bare "name.hpp" is the same folder's own header).
allowed() {
  case "$1" in
    engine) echo "engine" ;;
    render) echo "engine render" ;;
    core) echo "engine core" ;;
  esac
}
for layer in engine render core; do
  ok=" $(allowed "$layer") "
  while IFS= read -r hit; do
    file="${hit%%:*}"
    inc="$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$hit")"
    case "$inc" in */*) ;; *) continue ;; esac
    top="${inc%%/*}"
    if [[ "$ok" != *" $top "* ]]; then
      echo "layering: ${file#"$1"/} includes \"$inc\": $layer must not depend on $top" >&2
      fail=1
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$layer" --include='*.hpp' --include='*.cpp' || true)
done

# The libraries' own graph, as CMake sees it, must have no loop.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cmake -S "$1" -B "$tmp/b" -G Ninja -DTOMBOLA_TESTS=OFF -DTOMBOLA_BENCH=OFF --graphviz="$tmp/deps.dot" >"$tmp/log" 2>&1 ||
  { cat "$tmp/log" >&2; echo "layering: cmake could not configure the tree" >&2; exit 1; }
# node ids to target names, then "from to" pairs of targets of ours.
awk '
  /^ *"node[0-9]+" \[ label = / { id = $1; gsub(/"/, "", id); name = $0;
      sub(/.*label = "/, "", name); sub(/".*/, "", name); label[id] = name; next }
  /^ *"node[0-9]+" -> "node[0-9]+"/ { a = $1; b = $3; gsub(/"/, "", a); gsub(/"/, "", b); edge[++n] = a " " b }
  END { for (i = 1; i <= n; i++) { split(edge[i], e, " ");
        if (label[e[1]] !~ /::/ && label[e[2]] !~ /::/) print label[e[1]], label[e[2]] } }
' "$tmp/deps.dot" >"$tmp/edges"
[ -s "$tmp/edges" ] || { echo "layering: no library graph was written" >&2; exit 1; }
if ! tsort "$tmp/edges" >/dev/null 2>"$tmp/loops"; then
  echo "layering: the libraries depend on each other in a loop:" >&2
  grep -v "input contains a loop" "$tmp/loops" | sed 's/^tsort: /  /' >&2
  fail=1
fi
exit "$fail"
