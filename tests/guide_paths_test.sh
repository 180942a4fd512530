#!/usr/bin/env bash
# The guides (docs/architecture.md, README.md) name no path the tree lacks,
# and the check tells paths from the rest: a small guide with every kind of
# backticked span, of which exactly the missing paths must be reported.
# Usage: guide_paths_test.sh ROOT
set -euo pipefail
root=$1
check=$(dirname "$0")/guide_paths.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/guide.md" <<'GUIDE'
Paths that are there: `src/model/register_map.h`, `model/register_map.h`, `fields.cpp`,
`src/app/`, `tests/scenarios/*.scn`, `report/font.*`, `tools/cli/{posix,windows}_console.cpp`,
`src/link/reader.h:40`, `src/editors/GROUP/name.cpp`, `docs/editors/ClassName-8a.png`.
No paths: `zarvo-cli show FILE`, `zarvo-prog`, `--json`, `rfc2217://HOST:PORT`, `/dev/ttyS0`,
`~/.cache/zarvo-tidy`, `$WORK/`, `build/bin/`, `.txt`, `Window/PulledCable.*`, `model::Register`,
`verlauf/`, `Feature`, `R05A`.
```
src/in/a/code/block.cpp
```
Missing: `link/serial_port_line.cpp` and `src/gone/`,
`report/nofont.*`, `tools/cli/{posix,beos}_console.cpp`, `src/nowhere/GROUP/name.h`, `src/link/gone.cpp:12`.
GUIDE

status=0
"$check" "$root" "$work/guide.md" >"$work/found" || status=$?
[ "$status" = 1 ] || fail "the check of a guide with missing paths ended with $status, not 1"
sed "s|^$work/||" "$work/found" >"$work/found.short"
diff -u - "$work/found.short" <<'FOUND' || fail "the check reported other spans than the missing paths (above)"
guide.md:10: link/serial_port_line.cpp
guide.md:10: src/gone/
guide.md:11: report/nofont.*
guide.md:11: tools/cli/{posix,beos}_console.cpp
guide.md:11: src/nowhere/GROUP/name.h
guide.md:11: src/link/gone.cpp:12
FOUND

(cd "$root" && "$check" . docs/architecture.md README.md) ||
    fail "the guides name paths the tree does not have (above): mend the guide or the path"
echo "guide paths: ok"
