#!/usr/bin/env bash
# Installs what is missing, builds the host program and runs it; arguments go to the host.
# --counter picks the counter the order road runs over: 1 or ctp (the default), the CTP futures
# counter; 2 and 3, the simulated ma option and stock counters.
set -euo pipefail
cd "$(dirname "$0")/.."

counter=1
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --counter) counter="${2:?--counter needs a value}"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
case "$counter" in
  1|ctp) counter=1 ;;
  2|3) ;;
  *) echo "run-host.sh: unknown counter '$counter' (1 or ctp, 2, 3)" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target TerminalHost -j "$(nproc)"
exec ./build/dev/Host/TerminalHost --counter "$counter" ${args[@]+"${args[@]}"}
