#!/usr/bin/env bash
# Checks how a manual page reads on every kind of terminal:
#   check_page.sh warnings PAGE
#     groff formats it without a warning for the utf8 and the ascii device,
#     and man does under a UTF-8 locale and under C, where the page it shows
#     holds nothing but ASCII;
#   check_page.sh transliteration PAGE
#     each Russian text stands on a line ".ie \n[cyrillic] TEXT" followed by
#     at once by ".el TEXT'", where TEXT' is TEXT in Latin letters by the
#     table below, and no Cyrillic stands anywhere else.
# The caller's locale plays no part: each check names the one it runs under.
set -uo pipefail
check=$1 page=$2

case "$check" in
  warnings)
    command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }
    out=""
    for device in utf8 ascii; do
      out+=$(groff -k -T"$device" -ww -z -man "$page" 2>&1)
    done
    if command -v man >/dev/null; then
      errors=$(mktemp) && trap 'rm -f "$errors"' EXIT
      for locale in C.UTF-8 C; do
        shown=$(env -u LANG -u LANGUAGE LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>"$errors") ||
          out+="man failed under LC_ALL=$locale"$'\n'
        out+=$(cat "$errors")
        if [ "$locale" = C ] && LC_ALL=C grep -n $'[\x80-\xff]' <<<"$shown"; then
          out+="under LC_ALL=C the page shows bytes beyond ASCII (above)"$'\n'
        fi
      done
    fi
    [ -z "$out" ] || { printf '%s\n' "$out"; exit 1; } ;;
  transliteration)
    export LC_ALL=C  # the table below is applied byte by byte
    latin() {
      sed -e 's/а/a/g; s/б/b/g; s/в/v/g; s/г/g/g; s/д/d/g; s/е/e/g; s/ё/e/g; s/ж/zh/g; s/з/z/g; s/и/i/g' \
          -e 's/й/i/g; s/к/k/g; s/л/l/g; s/м/m/g; s/н/n/g; s/о/o/g; s/п/p/g; s/р/r/g; s/с/s/g; s/т/t/g' \
          -e 's/у/u/g; s/ф/f/g; s/х/kh/g; s/ц/ts/g; s/ч/ch/g; s/ш/sh/g; s/щ/shch/g; s/ъ/ie/g; s/ы/y/g' \
          -e 's/ь//g; s/э/e/g; s/ю/iu/g; s/я/ia/g'
    }
    prefix='.ie \n[cyrillic] '
    texts=0 bad=0 want=""
    while IFS= read -r line; do
      if [ -n "$want" ]; then
        [ "$line" = "$want" ] || { printf 'after\n  %s\nthe page has\n  %s\n' "$previous" "$line"; bad=$((bad + 1)); }
        want=""
      elif [ "${line:0:${#prefix}}" = "$prefix" ]; then
        texts=$((texts + 1)) previous=$line want=".el $(latin <<<"${line:${#prefix}}")"
      elif grep -q $'[\xd0\xd1]' <<<"$line"; then
        echo "Cyrillic outside a device test: $line"; bad=$((bad + 1))
      fi
    done <"$page"
    [ "$texts" -gt 0 ] || { echo "$page has no Russian text"; exit 1; }
    [ "$bad" -eq 0 ] ;;
  *) echo "usage: check_page.sh warnings|transliteration PAGE" >&2; exit 2 ;;
esac
