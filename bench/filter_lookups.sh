#!/bin/bash
# Lookups in a hash-set filter beside pwqfilter's in its own filter of the
# same corpus: the bytes of the filter that one `mossel -w` reads (strace,
# target <= 16 KiB), and bulk lookups of the same lines, warm (filter in the
# page cache) and cold (its pages dropped first), as a ratio to pwqfilter
# (target <= 1.0; skipped without /usr/bin/pwqfilter). mossel -c gets the
# passwords, pwqfilter their SHA-1 in hexadecimal, as its filter is made of
# hashes.
# Usage: bench/filter_lookups.sh MOSSEL GENERATOR LINES [PROBES]
#   MOSSEL     build/mossel/mossel
#   GENERATOR  build/bench/hash_corpus_generator
# The corpus and filters go to a folder under /tmp that is removed at the end.
set -euo pipefail
mossel=$(realpath "$1")
generator=$(realpath "$2")
lines=$3
probes=${4:-1000000}
dir=$(mktemp -d /tmp/filter-lookups-XXXXXX)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

"$generator" --lines "$lines" corpus.txt
"$mossel" -q -f set.hs -H corpus.txt
echo "hash-set filter of $lines lines: $(stat -c %s set.hs) bytes"

# Bytes of the filter file that one lookup's process reads, the most over
# a few words (members and others).
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t ? "met" : "MISSED") }'; }
if ! command -v strace > /dev/null; then
  echo "bytes read for one lookup skipped: strace is not installed"
else
most=0
for i in 1 7 $((lines / 2)) $((lines - 1)) $((lines + 5)) $((lines * 3)); do
  bytes=$(strace -e trace=openat,pread64,read,mmap "$mossel" -w "tarvok-synthetic-$i" -f set.hs \
            2>&1 >/dev/null | awk '
    /openat\(.*"set.hs"/ { split($NF, r, " "); fd = $NF }
    fd != "" && ($0 ~ "^pread64\\(" fd "," || $0 ~ "^read\\(" fd ",") { sum += $NF }
    /^mmap\(/ && fd != "" && $0 ~ ", " fd ", " { sum += $2 }
    END { print sum + 0 }')
  [ "$bytes" -gt "$most" ] && most=$bytes
done
printf 'bytes read for one lookup (most)      %8d      <= 16384 %s\n' "$most" "$(verdict "$most" 16384)"
fi

[ -x /usr/bin/pwqfilter ] || { echo "bulk lookups skipped: /usr/bin/pwqfilter is not installed"; exit 0; }
/usr/bin/pwqfilter --create=$((lines * 100 / 95)) --pre-hashed -o pwq.filter < corpus.txt
# Half members, half others, in random order.
awk -v n="$probes" -v lines="$lines" 'BEGIN { srand(7); for (i = 0; i < n; i++)
  printf "tarvok-synthetic-%d\n", int(rand() * 2 * lines) }' > words.txt
python3 -c '
import hashlib, sys
with open("words.txt", "rb") as f, open("hashes.txt", "w") as out:
    for line in f:
        out.write(hashlib.sha1(line.rstrip(b"\n")).hexdigest().upper() + "\n")'
cat words.txt hashes.txt > /dev/null
drop() { python3 -c 'import os, sys; fd = os.open(sys.argv[1], os.O_RDONLY); os.fdatasync(fd)
os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED); os.close(fd)' "$1"; }
seconds() { local TIMEFORMAT=%R; { time "$@" > /dev/null 2>&1 || true; } 2>&1; }
ours() { "$mossel" -c words.txt -f set.hs; }
theirs() { /usr/bin/pwqfilter -f pwq.filter --pre-hashed < hashes.txt; }
best() { for _ in 1 2 3; do "$@"; done | sort -n | head -1; }
warm_ours() { seconds ours > /dev/null; seconds ours; }
warm_theirs() { seconds theirs > /dev/null; seconds theirs; }
cold_ours() { drop set.hs; seconds ours; }
cold_theirs() { drop pwq.filter; seconds theirs; }
for kind in warm cold; do
  a=$(best "${kind}_ours"); b=$(best "${kind}_theirs")
  ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')
  printf 'bulk %s lookups / pwqfilter          %8s      <= 1.0   %s  (%s s / %s s, %d lines)\n' \
    "$kind" "$ratio" "$(verdict "$ratio" 1.0)" "$a" "$b" "$probes"
done
