#!/usr/bin/env bash
# Installs the Debian packages Korvan needs to build and test, when they are missing.
# Sourced by ./run and ./test.
korvan_packages=(cmake ninja-build g++ pkg-config libgtest-dev libvterm-dev tmux clang clang-format fp-compiler gdb)

korvan_setup() {
  local missing=() pkg
  for pkg in "${korvan_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Korvan needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${missing[*]} ..." >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    { apt-get update >/dev/null 2>&1 && apt-get install -y --no-install-recommends "${missing[@]}"; }
}

# korvan_build DIR TYPE [cmake options...]: configures once, then builds.
korvan_build() {
  local dir=$1 type=$2
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$KORVAN_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" -- -j"${KORVAN_JOBS:-$(nproc)}"
}
