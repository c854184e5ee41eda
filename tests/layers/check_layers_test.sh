#!/usr/bin/env bash
# The layer check on a small tree: an include from a folder above is named by
# file and line, while includes of the folder's own layer and those below pass.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform,data,app,hyperlink,tests/data,tests/app}
echo 'set(ZL_MODULES platform data app)' >"$tree/CMakeLists.txt"
printf '#include "data/x.h"\n#include "platform/y.h"\n#include "ui_x.h"\n#include <QString>\n' >"$tree/data/ok.cpp"
printf '#include "data/x.h"\n\n  #include "app/frmMain.h"\n' >"$tree/data/bad.cpp"
printf '#include "hyperlink/zlhyper.h"\n' >"$tree/platform/bad.h"
printf '#include "../app/fixture.h"\n' >"$tree/tests/data/bad_test.cpp"
printf '#include "../data/fixture.h"\n#include "hyperlink/zlhyper.h"\n' >"$tree/tests/app/ok_test.cpp"

if out=$("$check" "$tree"); then
  echo "expected the check to fail; it said: $out"
  exit 1
fi
expected=$'data/bad.cpp:3: data includes app/frmMain.h from app/, which lies above it
platform/bad.h:1: platform includes hyperlink/zlhyper.h from hyperlink/, which lies above it
tests/data/bad_test.cpp:1: tests/data includes app/fixture.h from app/, which lies above it'
if [ "$(sort <<<"$out")" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$out"
  exit 1
fi

rm "$tree/data/bad.cpp" "$tree/platform/bad.h" "$tree/tests/data/bad_test.cpp"
"$check" "$tree" >/dev/null
