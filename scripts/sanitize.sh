#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow included, which -fsanitize=undefined leaves out) in
# build-sanitize/ and runs it: any report ends the test that meets it.
#
#   bash scripts/sanitize.sh            # every core
#   JOBS=8 bash scripts/sanitize.sh     # on a shared machine
#
# Settings the tests need:
# - allocator_may_return_null=1: the tests of pictures and maps larger than
#   the memory at hand expect a failed allocation to come back as an empty
#   image, as it does without the sanitizer, not to end the process.
# - detect_leaks=0: Qt's plugin loader, fontconfig and the X client libraries
#   keep caches until the process ends, which LeakSanitizer reports as leaks
#   of libraries that are not ours.
# - The tests that run the program under an address-space limit (RLIMIT_AS)
#   are left out: AddressSanitizer reserves terabytes of shadow address space
#   at start and cannot run under such a limit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh qgis
jobs="${JOBS:-$(nproc)}"
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOON_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 600 \
  -E 'memory_at_hand|MemoryAtHand|ShortOfMemory|beyond_the_allocation_limit|longer_than_the_file'
