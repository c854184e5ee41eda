#!/usr/bin/env bash
# The layer check on a small tree: an include from a folder above is named by
# file and line, while includes of the folder's own layer and those below pass;
# so is, in a rule library, a header of Qt Widgets or Gui, a window's form, a
# header of ours outside the rule libraries it uses, and a use of a rule
# library above it.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform,data,menus,app,hyperlink,tests/data,tests/app}
echo 'set(ZL_MODULES platform data menus app)' >"$tree/CMakeLists.txt"
printf 'zestrel_rules(platformcore SOURCES files.cpp files.h)\nzestrel_module(platform)\n' >"$tree/platform/CMakeLists.txt"
printf '# the data core\nzestrel_rules(datacore USES platformcore SOURCES\n  moneyvalue.cpp moneyvalue.h # money\n  catalogueids.h)\nzestrel_module(data platform)\n' >"$tree/data/CMakeLists.txt"
printf 'zestrel_rules(menurules USES datacore SOURCES costs.cpp)\nzestrel_module(menus data platform)\n' >"$tree/menus/CMakeLists.txt"
printf '#include "data/x.h"\n#include "platform/y.h"\n#include "ui_x.h"\n#include <QString>\n' >"$tree/data/ok.cpp"
printf '#include "data/x.h"\n\n  #include "app/frmMain.h"\n' >"$tree/data/bad.cpp"
printf '#include "hyperlink/zlhyper.h"\n' >"$tree/platform/bad.h"
printf '#include "../app/fixture.h"\n' >"$tree/tests/data/bad_test.cpp"
printf '#include "../data/fixture.h"\n#include "hyperlink/zlhyper.h"\n' >"$tree/tests/app/ok_test.cpp"
printf '#include "data/moneyvalue.h"\n#include "data/catalogueids.h"\n#include "platform/files.h"\n#include <QWidget>\n' \
  >"$tree/data/moneyvalue.cpp"
printf '#include <QString>\n#include "moneyvalue.h"\n#include "data/helper.h"\n#include <QFont>\n#include "ui_x.h"\n' \
  >"$tree/data/catalogueids.h"
printf '#include <QLineEdit>\n' >"$tree/data/helper.h"
printf '#include "data/moneyvalue.h"\n#include "menus/frmMenu.h"\n' >"$tree/menus/costs.cpp"

if out=$("$check" "$tree"); then
  echo "expected the check to fail; it said: $out"
  exit 1
fi
expected=$'data/bad.cpp:3: data includes app/frmMain.h from app/, which lies above it
data/catalogueids.h:3: rule unit includes data/helper.h, which is in no rule library datacore uses
data/catalogueids.h:4: rule unit includes <QFont>, a Qt Gui header
data/catalogueids.h:5: rule unit includes ui_x.h, a window\'s form
data/moneyvalue.cpp:4: rule unit includes <QWidget>, a Qt Widgets header
menus/costs.cpp:2: rule unit includes menus/frmMenu.h, which is in no rule library menurules uses
platform/bad.h:1: platform includes hyperlink/zlhyper.h from hyperlink/, which lies above it
tests/data/bad_test.cpp:1: tests/data includes app/fixture.h from app/, which lies above it'
if [ "$(sort <<<"$out")" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$out"
  exit 1
fi

# A rule library that uses one above it.
sed -i 's/USES platformcore/USES platformcore menurules/' "$tree/data/CMakeLists.txt"
if out=$("$check" "$tree") || ! grep -qx 'data/CMakeLists.txt: datacore uses menurules from menus/, which lies above it' <<<"$out"; then
  printf 'expected the use of menurules to be named; got:\n%s\n' "$out"
  exit 1
fi

sed -i 's/USES platformcore menurules/USES platformcore/' "$tree/data/CMakeLists.txt"
rm "$tree/data/bad.cpp" "$tree/platform/bad.h" "$tree/tests/data/bad_test.cpp" "$tree/data/helper.h"
sed -i '/QWidget/d' "$tree/data/moneyvalue.cpp"
sed -i '/helper\|QFont\|ui_x/d' "$tree/data/catalogueids.h"
sed -i '/frmMenu/d' "$tree/menus/costs.cpp"
"$check" "$tree" >/dev/null
