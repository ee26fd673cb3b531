#!/usr/bin/env bash
# The command line's batch against the cost of copying what it wrote: --count 200 of the largest
# options into a fresh output directory with the mission directory beside it, then `cp -rT` of that
# folder, alternated five times so that both see the same disk and load. Prints each pair, the
# medians and the ratio batch / copy, the figure to compare across changes. Then the same batch into
# a game folder that holds 13,000 scenarios already, against the batch into an empty one: the
# processor time of each (user and system, median of the rounds) and their ratio, which stays near 1
# while a run reads each folder once.
#
# Usage: bench/cli-batch.sh PATH-TO-tiefensang-cli [ROUNDS] [COUNT]
set -euo pipefail

cli=$1
rounds=${2:-5}
count=${3:-200}

work=$(mktemp -d "${TMPDIR:-/tmp}/tiefensang-bench-cli-batch.XXXXXX")
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }

# Milliseconds with three decimals from two nanosecond stamps.
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e6 }'; }

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

batch=()
copy=()
for round in $(seq 1 "$rounds"); do
  run="$work/run$round"
  mkdir "$run"
  start=$(now)
  "$cli" --output "$run/game" --mission-dir "$run/missions" --count "$count" --seed 1 \
    --number-of-groups Large --size-of-groups Large --enemy-vessels Merchants --escorts Large \
    --scope Huge >/dev/null
  middle=$(now)
  cp -rT "$run" "$work/copy$round"
  end=$(now)
  batch+=("$(elapsed "$start" "$middle")")
  copy+=("$(elapsed "$middle" "$end")")
  echo "round $round: batch ${batch[-1]} ms, copy ${copy[-1]} ms"
  # The folders of a round go before the next, so that every round writes into the same free space.
  rm -rf "$run" "$work/copy$round"
done

bytes=$(
  mkdir "$work/size"
  "$cli" --output "$work/size/game" --mission-dir "$work/size/missions" --count "$count" --seed 1 \
    --number-of-groups Large --size-of-groups Large --enemy-vessels Merchants --escorts Large \
    --scope Huge >/dev/null
  du -sb "$work/size" | cut -f1
)
batchMedian=$(median "${batch[@]}")
copyMedian=$(median "${copy[@]}")
awk -v b="$batchMedian" -v c="$copyMedian" -v n="$count" -v bytes="$bytes" 'BEGIN {
  printf "cli-batch: %d missions, %.1f MB; median of the batch %.1f ms (%.0f missions/s), of the copy %.1f ms\n",
         n, bytes / 1e6, b, n / (b / 1000), c
  printf "cli-batch: ratio batch / copy %.2f\n", b / c
}'

# A game folder full of other scenarios: 13,000 of them, each with its English message file.
full=$work/full-template
mkdir -p "$full/Shell/Scenarios" "$full/Text/English/Messages" "$full/Text/German/Messages"
touch "$full/messages.ini"
(cd "$full/Shell/Scenarios" && seq -f "Other%05g.sdf" 1 13000 | xargs touch)
(cd "$full/Text/English/Messages" && seq -f "Other%05g1.msg" 1 13000 | xargs touch)

# Processor seconds of one batch into the game folder given (empty: a fresh one).
cpu_of_batch() {
  local run=$1 template=$2
  # This shell itself: inside $(...) $BASHPID names the substitution's own.
  local self=$BASHPID
  mkdir "$run"
  if [ -n "$template" ]; then
    cp -r "$template" "$run/game"
  fi
  local before after
  before=$(awk '{ print $14 + $15 + $16 + $17 }' /proc/$self/stat)
  ( "$cli" --output "$run/game" --mission-dir "$run/missions" --count "$count" --seed 1 \
      --number-of-groups Large --size-of-groups Large --enemy-vessels Merchants --escorts Large \
      --scope Huge >/dev/null )
  after=$(awk '{ print $14 + $15 + $16 + $17 }' /proc/$self/stat)
  rm -rf "$run"
  awk -v a="$before" -v b="$after" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", (b - a) / hz }'
}

empty=()
crowded=()
for round in $(seq 1 "$rounds"); do
  empty+=("$(cpu_of_batch "$work/empty$round" "")")
  crowded+=("$(cpu_of_batch "$work/crowded$round" "$full")")
  echo "round $round: processor time into an empty game folder ${empty[-1]} s, into one of 13,000 scenarios ${crowded[-1]} s"
done
emptyMedian=$(median "${empty[@]}")
crowdedMedian=$(median "${crowded[@]}")
awk -v e="$emptyMedian" -v c="$crowdedMedian" -v n="$count" 'BEGIN {
  printf "cli-batch: %d missions, processor time into an empty game folder %.2f s, into one of 13,000 scenarios %.2f s\n", n, e, c
  printf "cli-batch: ratio crowded / empty %.2f\n", (e > 0 ? c / e : 0)
}'
