#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop would: the desktop entry and
# the metainfo validate, the icon is in the hicolor theme at both sizes, every resource the program
# reads is there, and the installed program starts on its own resources and ends in order.
#   check_install.sh <build dir>
set -euo pipefail
build_dir="$1"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/vocalyte-install.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
app_id=io.github.vocalyte.Vocalyte

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null

expect_file() {
  [ -s "$prefix/$1" ] || { echo "missing from the install: $1" >&2; exit 1; }
}
expect_file "bin/vocalyte"
expect_file "share/icons/hicolor/scalable/apps/$app_id.svg"
expect_file "share/icons/hicolor/256x256/apps/$app_id.png"
resources="share/vocalyte/resources"
committed="$(dirname "$0")/../../resources"
for file in "$committed"/songs/* "$committed"/sounds/*; do
  expect_file "$resources/$(basename "$(dirname "$file")")/$(basename "$file")"
done
expect_file "$resources/models/FaceLandmarks68.onnx"
expect_file "$resources/models/VocalyteEmotionClassifier.onnx"
expect_file "$resources/models/VocalyteEmotionClassifier.json"

data_home="$prefix/data"
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$data_home" XDG_CONFIG_HOME="$prefix/config" \
  "$prefix/bin/vocalyte" &
program=$!
# The store appears once the program is up, which a busy machine may take a while to reach.
store="$data_home/Vocalyte/Vocalyte/songs.sqlite"
for _ in $(seq 1 600); do
  [ -s "$store" ] || ! kill -0 "$program" 2>/dev/null && break
  sleep 0.1
done
sleep 1
if ! kill -0 "$program" 2>/dev/null; then
  wait "$program" || true
  echo "the installed program ended by itself" >&2
  exit 1
fi
kill -TERM "$program"
wait "$program"
[ -s "$store" ] || { echo "the installed program made no song store" >&2; exit 1; }
echo "install checked in $prefix"
