#!/usr/bin/env bash
# The layer check on a small tree: an include from a folder above is named by
# file and line, while includes of the folder's own layer and those below pass;
# so is a Qt Widgets header that reaches a rule unit, directly or through a
# header of ours.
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
printf '#include "data/catalogueids.h"\n#include <QWidget>\n' >"$tree/data/moneyvalue.cpp"
printf '#include <QString>\n#include "data/helper.h"\n' >"$tree/data/catalogueids.h"
printf '#include <QLineEdit>\n' >"$tree/data/helper.h"

if out=$("$check" "$tree"); then
  echo "expected the check to fail; it said: $out"
  exit 1
fi
expected=$'data/bad.cpp:3: data includes app/frmMain.h from app/, which lies above it
data/catalogueids.h: rule unit reaches <QLineEdit>, a Qt Widgets header, through data/helper.h
data/moneyvalue.cpp: rule unit reaches <QLineEdit>, a Qt Widgets header, through data/helper.h
data/moneyvalue.cpp:2: rule unit includes <QWidget>, a Qt Widgets header
platform/bad.h:1: platform includes hyperlink/zlhyper.h from hyperlink/, which lies above it
tests/data/bad_test.cpp:1: tests/data includes app/fixture.h from app/, which lies above it'
if [ "$(sort <<<"$out")" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$out"
  exit 1
fi

rm "$tree/data/bad.cpp" "$tree/platform/bad.h" "$tree/tests/data/bad_test.cpp" "$tree/data/helper.h"
sed -i '/QWidget/d' "$tree/data/moneyvalue.cpp"
"$check" "$tree" >/dev/null
