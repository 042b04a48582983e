#!/usr/bin/env bash
# Builds everything and runs the whole test suite; exits non-zero on any
# failure. Run through sudo, the tests run as the user who called sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/as-invoking-user.sh ctest --test-dir build --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
