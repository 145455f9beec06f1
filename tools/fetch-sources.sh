#!/bin/sh
# Download the source packages into DIR and unpack them all into DIR/root.
# Only the Debian archive (apt-get download) and the npm registry (npm pack)
# are used.  Usage: tools/fetch-sources.sh DIR
set -eu
dir=${1:?usage: fetch-sources.sh DIR}
mkdir -p "$dir/pkg" "$dir/root"
cd "$dir/pkg"
DEBS="python3-pattern hunspell-ru mythes-ru kdeedu-kvtml-data kgeography-data
iso-codes wordnet-base wamerican-large wamerican-huge fortunes-ru iso-flags-svg"
for p in $DEBS; do
    ls ${p}_*.deb >/dev/null 2>&1 || apt-get download "$p"
done
ls az-0.2.3.tgz >/dev/null 2>&1 || npm pack az@0.2.3 >/dev/null
for d in *.deb; do
    dpkg-deb -x "$d" "$dir/root"
done
tar xzf az-0.2.3.tgz -C "$dir/root"
# record the exact versions used
for d in *.deb; do
    dpkg-deb -f "$d" Package Version | paste -sd ' '
done > "$dir/versions.txt"
echo "az 0.2.3 (npm)" >> "$dir/versions.txt"
