#!/usr/bin/env bash
# Rebuilds examples/board, the sample board, with the board generator and a
# fixed seed. The result is committed as files; run this only to change it,
# and describe the change in examples/README.md.
set -euo pipefail
cd "$(dirname "$0")"
rm -rf board
python3 ../tools/gen_board.py --out board --info - --seed 7 \
  --sections 4 --cdrom 1 --entries 14 --users 36 \
  --deleted 0.15 --dupes 0.1 --missing 0.08 --size-changes 0.15 --case-twins 0.05 \
  --lower 0.1 --mixed 0.05 --ties 0.25 --deleted-users 0.05 \
  --real-files --max-size 6000 --posting-due >/dev/null
