# shellcheck shell=bash
# How every script builds: one compiler cache shared by every checkout on this machine.

# A clone at any path compiles mostly from the cache: paths count relative to the checkout, and
# the build directory (named in the debug information) is left out of the key.
use_compiler_cache() {
  export CCACHE_BASEDIR="$1"
  export CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS=pch_defines,time_macros
  # Four builds (normal, sanitized, fuzz, and their tools) need room together.
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
}

# configure_and_build ROOT DIRECTORY JOBS [CMAKE ARGUMENTS...] [-- TARGETS...]
#
# Unity batches parse the heavy Qt, Boost and JSON headers once per batch instead of once per
# file, and line tables are all a sanitizer report needs: together they halve a cold build. The
# sanitized suite runs at -O1, where the sanitizers still report exactly and run faster than at -O0.
configure_and_build() {
  local root=$1 dir=$2 jobs=$3
  shift 3
  local settings=() targets=()
  while (($#)) && [[ $1 != -- ]]; do settings+=("$1"); shift; done
  if (($#)); then shift; targets=(--target "$@"); fi
  use_compiler_cache "$root"
  cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" "${settings[@]}" >/dev/null
  cmake --build "$root/$dir" -j "$jobs" "${targets[@]}"
}
