#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a
# bounded time, starting from the seeds and the kept regression inputs. Fails on
# any crash, leak, timeout or sanitizer report; the input that caused it is left
# in build/fuzz/artifacts/ (keep it under tests/forms/regressions/).
#   FUZZ_SECONDS=60 (default) per target
#   FUZZ_BLOCK=path/to/description.bin to cut the seeds from (default: a preset's build)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
bash scripts/install-deps.sh

# Seeds are cut from a generated block; one built by another preset saves
# rendering it again under the sanitizers.
block_arg=()
[ -n "${FUZZ_BLOCK:-}" ] && block_arg=(-DMANDELFLIGHT_FUZZ_BLOCK="$(realpath "$FUZZ_BLOCK")")
for preset in ci release asan debug; do
  if [ ${#block_arg[@]} -eq 0 ] && [ -f "build/$preset/assets/description.bin" ]; then
    block_arg=(-DMANDELFLIGHT_FUZZ_BLOCK="$PWD/build/$preset/assets/description.bin")
    break
  fi
done

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
  -DMANDELFLIGHT_FUZZ=ON -DMANDELFLIGHT_WERROR=ON -DMANDELFLIGHT_TESTS=OFF -DMANDELFLIGHT_BENCH=OFF \
  "${block_arg[@]}"
cmake --build "$build" -j6 --target description_fuzz picture_fuzz picture_copy_fuzz runtime_fuzz fuzz_seeds

regressions=tests/forms/regressions
mkdir -p "$build/artifacts"
status=0
for target in description picture picture_copy runtime; do
  corpus="$build/corpus/$target"
  log="$build/$target.log"
  mkdir -p "$corpus"
  # The whole runtime is fed descriptions, like the reader.
  inputs=$target
  [ "$target" = runtime ] && inputs=description
  dict=()
  [ -f "fuzz/$inputs.dict" ] && dict=(-dict="fuzz/$inputs.dict")
  seeds=("$build/fuzz/seeds/$inputs")
  [ -d "$regressions" ] && seeds+=("$regressions")
  echo "fuzzing $target for ${seconds}s"
  set +e
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "${dict[@]}" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1
  rc=$?
  set -e
  tail -n 20 "$log"
  if [ $rc -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY: ' "$log"; then
    echo "fuzz $target: FAILED (exit $rc); inputs in $build/artifacts/, log in $log"
    status=1
  else
    echo "fuzz $target: no crash, leak or sanitizer report in ${seconds}s"
  fi
done
exit $status
