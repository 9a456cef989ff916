#!/usr/bin/env bash
# Checks, without running them, that the command blocks of README.md and
# docs/*.md (as tools/run-docs lists them) name what the tree has:
#   check_doc_commands.sh SOURCE_DIR
# every tools/NAME they start is an executable of tools/, and every preset
# they name (--preset NAME, --workflow --preset NAME) is one of
# CMakePresets.json. tools/run-docs runs the blocks themselves.
set -uo pipefail
cd "$1" || exit 1
export LC_ALL=C
listing=$(tools/run-docs --list) || { echo "tools/run-docs --list failed"; exit 1; }
commands=$(grep '^  ' <<<"$listing" | sed -e 's/^  //' -e 's/^# not run: //')
[ -n "$commands" ] || { echo "the documents have no command block"; exit 1; }
presets=$(sed -nE 's/.*"name": *"([^"]+)".*/\1/p' CMakePresets.json)
bad=0
while IFS= read -r line; do
  for tool in $(grep -oE '(^|[^[:alnum:]_/.])tools/[[:alnum:]_-]+' <<<"$line" | sed 's/.*tools\//tools\//'); do
    [ -x "$tool" ] || { echo "no executable $tool, which this line starts: $line"; bad=$((bad + 1)); }
  done
  for preset in $(grep -oE -- '--preset +[[:alnum:]_-]+' <<<"$line" | sed -E 's/--preset +//'); do
    grep -qxF -- "$preset" <<<"$presets" ||
      { echo "no preset $preset in CMakePresets.json, which this line names: $line"; bad=$((bad + 1)); }
  done
done <<<"$commands"
[ "$bad" -eq 0 ]
