#!/usr/bin/env bash
# Runs the examples of a manual page or a Markdown document as a reader would
# type them:
#   run_examples.sh PAGE PROGRAM_DIR WORK_DIR [terminal]
# Each example is an .EX ... .EE block of a page, or a fenced block that
# opens with ```console in a document (PAGE ending in .md): its lines that
# begin with "$ " are commands, the others the output they print.
# PROGRAM_DIR may name several directories, separated by colons. The commands of one block run
# in one shell, in an empty WORK_DIR/<block>, with PROGRAM_DIR first in PATH
# and without a controlling terminal (as in a pipe or a script); what they
# print, with CR dropped from the line ends, must be the block's output lines.
# With EXAMPLE_FILES naming a folder, each block's folder starts with a copy
# of its files instead of empty. EXAMPLE_FENCE names another opening line
# of a document's blocks: the README's install commands open with
# ```console install, since they need the downloads beside them.
# With "terminal" the shell runs as in an interactive session instead: on a
# pseudo-terminal of 80 x 25 (made by script(1)) that is its controlling
# terminal, with its standard output going to a file that is compared.
set -uo pipefail
page=$1 program_dir=$2 work=$3 mode=${4:-pipe}

if [ "$mode" = terminal ] && ! command -v script >/dev/null; then
  echo "script(1) is not installed"
  exit 77
fi

# The roff escapes the examples use, turned back into what a reader types;
# a Markdown block is as typed already.
opening=.EX closing=.EE
unescape() { sed -e 's/\\(aq/'"'"'/g' -e 's/\\(dq/"/g' -e 's/\\-/-/g' -e 's/\\&//g' -e 's/\\e/\\/g'; }
if [ "${page%.md}" != "$page" ]; then
  opening=${EXAMPLE_FENCE:-'```console'} closing='```'
  unescape() { cat; }
fi

blocks=0
failures=0
commands="" expected="" inside=0
run_block() {
  blocks=$((blocks + 1))
  local dir=$work/$blocks actual status
  rm -rf "$dir" && mkdir -p "$dir"
  [ -z "${EXAMPLE_FILES:-}" ] || cp -R "$EXAMPLE_FILES"/. "$dir"/
  if [ "$mode" = terminal ]; then
    printf '%s' "$commands" >"$dir/commands"
    (cd "$dir" && PATH="$program_dir:$PATH" timeout 30 script -qec \
      "stty rows 25 cols 80 && sh commands >stdout 2>stderr" /dev/null </dev/null >/dev/null)
    status=$?
    actual=$(tr -d '\r' <"$dir/stdout")
  else
    actual=$(cd "$dir" && PATH="$program_dir:$PATH" setsid -w sh -c "$commands" </dev/null 2>"$dir/stderr" | tr -d '\r')
    status=$?
  fi
  if [ "$status" -ne 0 ] || [ "$actual" != "$expected" ]; then
    failures=$((failures + 1))
    echo "example $blocks of $page (exit status $status):"
    printf '%s\n' "$commands"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed 's/^/  /'
    sed 's/^/  stderr: /' "$dir/stderr"
  fi
}

while IFS= read -r line; do
  case "$line" in
    "$opening") inside=1 commands="" expected="" ;;
    "$closing") [ "$inside" -eq 1 ] && run_block; inside=0 ;;
    *)
      [ "$inside" -eq 1 ] || continue
      line=$(unescape <<<"$line")
      if [ "${line:0:2}" = '$ ' ]; then
        commands+="${line:2}"$'\n'
      elif [ -z "$expected" ]; then
        expected=$line
      else
        expected+=$'\n'"$line"
      fi ;;
  esac
done <"$page"

if [ "$blocks" -eq 0 ]; then
  echo "$page has no example"
  exit 1
fi
echo "$page: $blocks examples, $failures failed"
[ "$failures" -eq 0 ]
