# Sourced by ./run and ./test: installs missing Debian packages, configures and builds.
# Not executable on its own.

ROOSTEL_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev ca-certificates
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev libjpeg-dev
  fonts-liberation2 libcpp-httplib-dev libsqlite3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  python3 clang-format git
)

# The fuzzing build (ROOSTEL_PRESET=fuzz) also needs clang and libFuzzer.
ROOSTEL_FUZZ_PACKAGES=(clang libclang-rt-dev)

roostel_install_packages() {
  local missing=() wanted=("${ROOSTEL_PACKAGES[@]}")
  [ "${ROOSTEL_PRESET:-default}" = fuzz ] && wanted+=("${ROOSTEL_FUZZ_PACKAGES[@]}")
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# The build folder of the chosen preset (CMakePresets.json): build/, or build-sanitize/ for
# ROOSTEL_PRESET=sanitize, build-fuzz/ for ROOSTEL_PRESET=fuzz.
roostel_build_dir() {
  case "${ROOSTEL_PRESET:-default}" in
    sanitize) echo build-sanitize ;;
    fuzz) echo build-fuzz ;;
    *) echo build ;;
  esac
}

# Compile jobs: one per core, but no more than the memory holds (the largest test files need about
# 1.5 GB each to compile), so a many-core machine with little memory does not lose compilers to the
# out-of-memory killer.
roostel_build_jobs() {
  local cores available_kb by_memory
  cores=$(nproc)
  available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  [ -n "$available_kb" ] || { echo "$cores"; return; }
  by_memory=$((available_kb / 1572864))
  [ "$by_memory" -ge 1 ] || by_memory=1
  if [ "$by_memory" -lt "$cores" ]; then echo "$by_memory"; else echo "$cores"; fi
}

roostel_build() {
  local preset="${ROOSTEL_PRESET:-default}"
  cmake --preset "$preset" > /dev/null || cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(roostel_build_jobs)"
}
