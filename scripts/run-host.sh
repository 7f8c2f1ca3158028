#!/usr/bin/env bash
# Installs what is missing, builds the host program and runs it; arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target TerminalHost -j "$(nproc)"
exec ./build/dev/Host/TerminalHost "$@"
