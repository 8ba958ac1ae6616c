#!/bin/sh
# The translation catalogues against the sources, as a maintainer keeps them:
#
#   lupdate   lupdate reads every marked text of the sources without a
#             warning, and the catalogue in the checkout already holds what
#             it finds (none new, none gone): run into a copy.
#   lrelease  every message of the catalogue is translated and finished.
#
# catalogues_test.sh lupdate LUPDATE SOURCE_ROOT FILE.ts FOLDER...
# catalogues_test.sh lrelease LRELEASE FILE.ts...
#
# Exit 77 (skipped) when the tool is not there.
set -u
check=$1
tool=$2
shift 2
if [ ! -x "$tool" ]; then
  echo "SKIP: $tool not found (qt6-l10n-tools)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

case $check in
lupdate)
  root=$1
  ts=$2
  shift 2
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  folders=""
  for folder in "$@"; do folders="$folders $root/src/$folder"; done
  # The same options as the build's lupdate target (cmake/translations.cmake).
  # shellcheck disable=SC2086
  "$tool" -I "$root/src" -tr-function-alias translate+=trText,QT_TRANSLATE_NOOP+=VK_TRANSLATE_NOOP \
    -locations relative -no-obsolete $folders -ts "$copy" >"$work/out" 2>&1 || status=1
  cat "$work/out"
  # Anything but its progress lines is a warning (an unknown class, a text
  # it cannot read, a tr() outside a class it knows).
  if grep -v -E "^(Scanning directory|Updating |    Found [0-9]+ source text|    Removed [0-9]+ obsolete|    Same-text heuristic|    Kept [0-9]+ obsolete)" "$work/out" | grep -q .; then
    echo "FAIL: lupdate warned (above)"
    status=1
  fi
  found=$(sed -n 's/.*Found [0-9]* source text(s) (\([0-9]*\) new.*/\1/p' "$work/out")
  if [ "${found:-0}" != 0 ] || grep -q "Removed [1-9]" "$work/out"; then
    echo "FAIL: $(basename "$ts") is behind the sources: run the build's update_translations target and translate what is new"
    status=1
  fi
  ;;
lrelease)
  for ts in "$@"; do
    "$tool" "$ts" -qm "$work/$(basename "$ts" .ts).qm" >"$work/out" 2>&1 || status=1
    cat "$work/out"
    if grep -q -E "[1-9][0-9]* unfinished|Ignored [1-9][0-9]* untranslated" "$work/out"; then
      echo "FAIL: $(basename "$ts") has unfinished or untranslated messages"
      status=1
    fi
  done
  ;;
*)
  echo "unknown check $check" >&2
  exit 2
  ;;
esac
exit $status
