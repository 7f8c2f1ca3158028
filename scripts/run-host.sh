#!/usr/bin/env bash
# Installs what is missing, builds the host program and runs it; arguments go to the host.
# --counter picks the host program and the counter its order road runs over: 1 or ctp (the
# default), the CTP futures counter; 2 and 3, the simulated ma option and stock counters; ks,
# KsBridge's host program over the simulated Kingstar counter.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'USAGE'
Usage: run-host.sh [--counter <1|ctp|2|3|ks>] [host option...]
  --counter <1|ctp|2|3|ks>  1 or ctp CTP futures (the default), 2 ma option, 3 ma stock,
                            ks KsBridge's host program over the Kingstar counter
  --help                    print this and the host program's options, and exit
  host option...            passed to the host program (its --help lists them)
USAGE
}

# Misuse: the reason and the usage on standard error, exit 2, as the host programs refuse theirs.
refuse() {
  echo "run-host.sh: $1" >&2
  usage >&2
  exit 2
}

counter=ctp
help=
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --counter)
      [ $# -ge 2 ] && [ -n "$2" ] || refuse "--counter needs a value"
      counter="$2"; shift 2 ;;
    --help) help=1; shift ;;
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

# The script's usage, then the host program's own, with nothing installed or built for it: the
# host's options are listed once the host is built.
if [ -n "$help" ]; then
  usage
  if [ -x "./build/dev/Host/$host" ]; then
    echo
    exec "./build/dev/Host/$host" --help
  fi
  echo "$host's own options: \`build/dev/Host/$host --help\` once run-host.sh has built it"
  exit 0
fi

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target "$host" -j "$(nproc)"
exec "./build/dev/Host/$host" ${type:+--counter "$type"} ${args[@]+"${args[@]}"}
