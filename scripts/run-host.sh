#!/usr/bin/env bash
# Installs what is missing, builds the host program and runs it; arguments go to the host.
# --counter picks the host program and the counter its order road runs over: 1 or ctp (the
# default), the CTP futures counter; 2 and 3, the simulated ma option and stock counters; ks,
# KsBridge's host program over the simulated Kingstar counter.
set -euo pipefail
cd "$(dirname "$0")/.."

counter=ctp
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --counter) counter="${2:?--counter needs a value}"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

# counter -> host program and counter type
case "$counter" in
  1|ctp) host=TerminalHost type=1 ;;
  2|3)   host=TerminalHost type=$counter ;;
  ks)    host=KsBridgeHost type= ;;
  *) echo "run-host.sh: unknown counter '$counter' (1 or ctp, 2, 3, ks)" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target "$host" -j "$(nproc)"
exec "./build/dev/Host/$host" ${type:+--counter "$type"} ${args[@]+"${args[@]}"}
