#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
# The program alone (with its installation folder), not the tests.
cmake --build --preset dev --target TarnovaMM
exec build/dev/TarnovaMM/TarnovaMM "$@"
