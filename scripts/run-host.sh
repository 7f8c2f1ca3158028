#!/usr/bin/env bash
# Installs what is missing, builds the host program and runs it; arguments go to the host.
# --counter <counter> picks the host program (ctp, the default, or ks).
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

# counter -> host program
case "$counter" in
  ctp) host=TerminalHost ;;
  ks)  host=KsBridgeHost ;;
  *) echo "run-host.sh: unknown counter '$counter' (ctp, ks)" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target "$host" -j "$(nproc)"
exec "./build/dev/Host/$host" ${args[@]+"${args[@]}"}
