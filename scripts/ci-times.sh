#!/usr/bin/env bash
# Measures CI as a fresh machine sees it: clones the committed tree (HEAD, or the commit given)
# into a temporary folder and runs .ci/run there on two cores (cpus 0 and 1) with the compiler
# cache off. Prints each stage's wall and CPU time; the clone is removed afterwards unless
# KEEP=1. CPU seconds are the steadier figure when the machine is shared.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
cpus=${CPUS:-0,1}

clone=$(mktemp -d "${TMPDIR:-/tmp}/ci-times.XXXXXX")
if [[ ${KEEP:-0} != 1 ]]; then
  trap 'rm -rf "$clone"' EXIT
fi
git clone -q "$repo" "$clone"
git -C "$clone" checkout -q "$(git -C "$repo" rev-parse "$commit")"
echo "measuring $(git -C "$clone" log -1 --format='%h %s') on cpus $cpus, cache off, in $clone"

export CCACHE_DISABLE=1
taskset -c "$cpus" bash "$clone/.ci/run"
