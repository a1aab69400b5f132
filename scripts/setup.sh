# Sourced by ./run and ./test: installs missing Debian packages, configures and builds.
# Not executable on its own.

ROOSTEL_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev ca-certificates
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libjpeg-dev
  fonts-liberation2 libcpp-httplib-dev libsqlite3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  python3 clang-format git
)

roostel_install_packages() {
  local missing=()
  for pkg in "${ROOSTEL_PACKAGES[@]}"; do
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
# ROOSTEL_PRESET=sanitize.
roostel_build_dir() {
  if [ "${ROOSTEL_PRESET:-default}" = sanitize ]; then echo build-sanitize; else echo build; fi
}

roostel_build() {
  local preset="${ROOSTEL_PRESET:-default}"
  cmake --preset "$preset" > /dev/null || cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
}
