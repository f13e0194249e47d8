#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each for a bounded time over its
# committed seed corpus (fuzz/corpus/<target>); fails on the first crash.
# KORVAN_FUZZ_SECONDS sets the time per target (default 20; 0 skips fuzzing).
set -o pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${KORVAN_FUZZ_SECONDS:-20}
[ "$seconds" -eq 0 ] && exit 0
dir=$root/build/fuzz
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DKORVAN_FUZZ=ON -DKORVAN_TESTS=OFF >/dev/null || exit 1
fi
cmake --build "$dir" --target fuzz_targets -- -j"${KORVAN_JOBS:-$(nproc)}" || exit 1
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  work=$(mktemp -d)
  echo "fuzzing $name for ${seconds}s" >&2
  if ! "$dir/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=9000 -timeout=30 \
      -artifact_prefix="$dir/${name}-" "$work" "$seeds" >"$dir/${name}.log" 2>&1; then
    tail -40 "$dir/${name}.log" >&2
    echo "fuzz target ${name}_fuzz failed; the input is in $dir/${name}-*" >&2
    status=1
  fi
  rm -rf "$work"
done
exit $status
