#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Orvanto needs.
# Idempotent: asks dpkg first and touches the network only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkgconf ccache clang-format
  libwxgtk3.2-dev libcairo2-dev
  libboost1.74-dev libboost-system1.74-dev libboost-filesystem1.74-dev
  libboost-date-time1.74-dev libboost-regex1.74-dev libboost-iostreams1.74-dev
  libboost-locale1.74-dev libboost-thread1.74-dev libboost-graph1.74-dev
  libboost-container1.74-dev libicu-dev
  libgoogle-glog-dev libyaml-cpp-dev libtinyxml2-dev libexpat1-dev
  libsqlite3-dev zlib1g-dev libctemplate-dev libhunspell-dev hunspell-en-us
  libxlsxwriter-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-liberation2 fonts-dejavu-core imagemagick
  tango-icon-theme
  clang-14 libclang-rt-14-dev
  libssl-dev ca-certificates
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
