#!/usr/bin/env bash
# Installs the Debian packages the build needs. Idempotent, and quiet when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ make clang-14 libclang-rt-14-dev
  libbullet-dev librecast-dev libyaml-dev pkg-config nlohmann-json3-dev libsqlite3-dev libglm-dev
  libcli11-dev libspdlog-dev libfmt-dev libtbb-dev libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
