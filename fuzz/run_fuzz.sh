#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one fuzz target for a while on its seeds. What it adds to the corpus
# goes to a folder of its own, so the seeds in the repository stay as they
# are; an input that breaks the target is left in the folder this was run
# from as crash-*, and fails the run.
# usage: run_fuzz.sh TARGET SEEDS SECONDS [libFuzzer options...]
set -euo pipefail
target=$(realpath "$1") seeds=$(realpath "$2") seconds=$3
shift 3
here=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$here/" "$@" "$work" "$seeds"
