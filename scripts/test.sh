#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test,
# then runs the tests of the runtime, shared records, report writers, catalogue, UI layer, solver and
# screens again under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset ci -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target tmm_runtime_tests tmm_shared_tests tmm_report_tests \
  tmm_catalogue_tests tmm_ui_tests tmm_solver_tests tmm_shell_tests tmm_qt_tests tmm_layout_tests tmm_selection_tests \
  tmm_loadlife_tests
QT_QPA_PLATFORM=offscreen ctest --preset asan -j "$jobs" -L 'asan|shell|qt'
