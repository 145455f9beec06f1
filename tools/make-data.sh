#!/bin/sh
# Regenerate every shipped data file from the source packages.
# Usage: tools/make-data.sh            (from the repository root or anywhere)
# Set KEEP_SOURCES=DIR to reuse / keep the downloaded packages in DIR.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
if [ -n "${KEEP_SOURCES:-}" ]; then
    work=$KEEP_SOURCES
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
"$here/fetch-sources.sh" "$work"
python3 "$here/test_clues.py"
python3 "$here/test_make_russian.py"
src="$work/root"
python3 "$here/make_language.py" "$repo/data"
# the proverbs first: the Russian dictionary takes fill-in-the-blank clues from them
python3 "$here/make_proverbs.py" "$src" "$repo/data"
python3 "$here/make_russian.py" "$src" "$repo/data"
# the flags are named by the countries of the dictionary's geography section
python3 "$here/make_flags.py" "$src" "$repo/data"
python3 "$here/make_english.py" "$src" "$repo/data" "$repo/bench/data"
: > "$repo/data/limitword.txt"
cp "$work/versions.txt" "$here/source-versions.txt"
# what an editor would catch in print: tokens at easy levels, unsafe words, revealing clues
python3 "$here/test_shipped_data.py"
