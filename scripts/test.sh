#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test,
# then runs every test again under AddressSanitizer and UBSan (but the LibreOffice round trips, which
# test the documents, not the program's memory).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset ci -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset asan -j "$jobs" -LE libreoffice
