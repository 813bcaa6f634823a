#!/usr/bin/env bash
# Installs what is missing, builds Vocalyte and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
VOCALYTE_WERROR=OFF scripts/build.sh release
exec build/release/src/vocalyte "$@"
