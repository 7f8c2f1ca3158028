#!/usr/bin/env bash
# Installs, only when missing, every system package this project builds, tests or runs with.
# Debian packages through apt-get; the package lists are refreshed once, only when something
# is actually missing.
set -euo pipefail

packages=(
  build-essential        # C and C++ compiler tool chain
  clang                  # libFuzzer targets (fuzz tests run with clang)
  cmake                  # build system
  ninja-build            # build backend used by every preset
  ccache                 # compiler cache, used when present
  libgtest-dev           # GoogleTest: unit tests run through CTest
  libgmock-dev           # GoogleMock: matchers used by the tests
  libbenchmark-dev       # Google Benchmark: the bench/ programs
  libasio-dev            # standalone Asio headers: the WireKit benchmark compares an Asio echo (benchmark only)
  qt6-base-dev           # Qt 6 Widgets and Qt Test: the window layer under the MFC stand-in
  liblzma-dev            # LZMA: compression of behaviour reports
  zlib1g-dev             # deflate for the log upload archive
  libzip-dev             # zip writing for the log upload archive
  zipcmp zipmerge ziptool # tools that libzip's CMake package insists on finding
  libcurl4-openssl-dev   # HTTP and FTP for the updater and the log upload tool
  zip                    # the log upload benchmark compares the archive build with it
  libpugixml-dev         # XML configuration of the updater
  libssl-dev             # OpenSSL: MD5 of downloads
  python3-pyftpdlib      # loopback FTP server the updater's download tests start
  fonts-wqy-microhei     # CJK font so windows render Chinese text
  libclang-rt-14-dev     # sanitizer and fuzzer runtimes for clang builds
  libclang-rt-19-dev     # the same runtimes for clang 19, which builds the sanitizer presets
  lld-19                 # the linker of those presets: a fifth to a seventh of GNU ld's time there
  clang-19               # the locking-contract check: the C++20 the sources use, which clang 14 rejects
  python3-clang-19       # the area check reads declarations and includes through clang's own parser
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "all packages present"
fi
