#!/usr/bin/env bash
# Installs what is missing, builds the host program and runs it; arguments go to the host.
# --counter picks the host program and the counter its order road runs over: 1 or ctp (the
# default), the CTP futures counter; 2 and 3, the simulated ma option and stock counters; ks,
# KsBridge's host program over the simulated Kingstar counter.
set -euo pipefail
cd "$(dirname "$0")/.."

# Misuse: the reason and the usage on standard error, exit 2, as the host programs refuse theirs.
refuse() {
  echo "run-host.sh: $1" >&2
  cat >&2 <<'USAGE'
Usage: run-host.sh [--counter <1|ctp|2|3|ks>] [host option...]
  --counter <1|ctp|2|3|ks>  1 or ctp CTP futures (the default), 2 ma option, 3 ma stock,
                            ks KsBridge's host program over the Kingstar counter
  host option...            passed to the host program (its --help lists them)
USAGE
  exit 2
}

counter=ctp
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --counter)
      [ $# -ge 2 ] || refuse "--counter needs a value"
      counter="$2"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

# counter -> host program and counter type
case "$counter" in
  1|ctp) host=TerminalHost type=1 ;;
  2|3)   host=TerminalHost type=$counter ;;
  ks)    host=KsBridgeHost type= ;;
  *) refuse "unknown counter '$counter' (1 or ctp, 2, 3, ks)" ;;
esac

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target "$host" -j "$(nproc)"
exec "./build/dev/Host/$host" ${type:+--counter "$type"} ${args[@]+"${args[@]}"}
