#!/usr/bin/env bash
# Installs everything Vocalyte needs to build, run and test on Debian 12 or alike.
# Safe to run again: apt-get and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6sql6-sqlite
  libqt6svg6 qt6-qpa-plugins qcoro-qt6-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev ffmpeg
  libwebrtc-audio-processing-dev libfftw3-dev libpulse-dev
  libopencv-dev opencv-data libicu-dev
  fonts-noto-color-emoji
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  python3 python3-onnx python3-numpy
  xvfb xauth pulseaudio pulseaudio-utils
  clang-format clang libclang-rt-14-dev lld desktop-file-utils appstream
)
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ -f package-lock.json ]; then
  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules ]; then
    npm ci --no-audit --no-fund --ignore-scripts
  fi
fi
