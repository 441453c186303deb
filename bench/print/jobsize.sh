#!/usr/bin/env bash
# A whole Sample Text job of every face of a generated font set (typarium --print --sheets
# sample at 600 dpi, the faces of --list as arguments), for each set by turns, RUNS times
# (default 3): the ms per face (wall clock and processor time) and the peak resident memory
# (/usr/bin/time -v), medians. To the PDF printer, and with CUPS=1 also to a raw queue of a
# private print server (a document per page; needs root and cups-daemon), beside a job of
# the first 11 faces there (about one page: the memory of one document).
# Usage: bench/print/jobsize.sh BUILD_DIR [SETS_DIR] [SIZES...]   (default sizes 1000 10000;
# sets: bench/startup/fontsets.sh)
set -euo pipefail
[ $# -gt 2 ] || set -- "${1:-build/test}" "${2:-${TMPDIR:-/tmp}/typarium-fontsets}" 1000 10000
source "$(dirname "$(realpath "$0")")/../fontset_args.sh" "$@"
runs=${RUNS:-3}
work=$(mktemp -d /tmp/typarium-jobsize-XXXXXX)
cupsd_pid=
cleanup() {
  [ -z "$cupsd_pid" ] || { kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# A scheduler of its own on a socket in $work, with the queue q that discards its jobs.
start_cups() {
  local d=$work/cups
  mkdir -p "$d"/{bin/backend,bin/filter,spool,cache,state,tmp,log,ppd}
  ln -s /usr/lib/cups/daemon "$d/bin/daemon"
  chmod 755 "$work" "$d"
  printf '#!/bin/sh\n[ $# -eq 0 ] && { echo "direct discard \\"Unknown\\" \\"Discard\\""; exit 0; }\n'`
        `'if [ -n "$6" ]; then cat "$6" >/dev/null; else cat >/dev/null; fi\n' > "$d/bin/backend/discard"
  chmod 755 "$d/bin/backend/discard"
  printf 'Listen %s/cups.sock\nLogLevel warn\nWebInterface No\nBrowsing No\nMaxJobs 0\nPreserveJobHistory No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n' \
    "$d" > "$d/cupsd.conf"
  printf 'ServerRoot %s\nRequestRoot %s/spool\nCacheDir %s/cache\nStateDir %s/state\nTempDir %s/tmp\nServerBin %s/bin\nDataDir /usr/share/cups\nErrorLog %s/log/error_log\nFileDevice Yes\nUser lp\nGroup lp\nSystemGroup root\n' \
    "$d" "$d" "$d" "$d" "$d" "$d" "$d" > "$d/cups-files.conf"
  /usr/sbin/cupsd -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" & cupsd_pid=$!
  export CUPS_SERVER=$d/cups.sock
  for _ in $(seq 100); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
  lpadmin -p q -v discard:/ -E -m raw 2>/dev/null
}

# One job: prints "ms-per-face cpu-ms-per-face peak-MB".
job() {  # faces-file output-args...
  local faces=$1; shift
  local names t0 t1
  mapfile -t names < "$faces"
  t0=$(date +%s%N)
  /usr/bin/time -v -o "$work/time" "$build/typarium" --print --sheets sample "$@" -- \
    "${names[@]}" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  t1=$(date +%s%N)
  awk -v n="${#names[@]}" -v ms=$(( (t1 - t0) / 1000000 )) -F': ' '
    /User time/ { u = $2 } /System time/ { s = $2 } /Maximum resident/ { m = $2 }
    END { printf "%.2f %.2f %.0f\n", ms / n, (u + s) * 1000 / n, m / 1024 }' "$work/time"
}
med() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

targets=(pdf)
if [ "${CUPS:-0}" = 1 ]; then start_cups; targets+=(cups); fi
for n in "${sizes[@]}"; do
  conf=$sets/set$n/fonts.conf
  [ -f "$conf" ] || { echo "no set $n in $sets" >&2; exit 1; }
  FONTCONFIG_FILE=$conf "$build/typarium" --print --list | cut -f1 > "$work/faces-pdf$n"
  if [ "${CUPS:-0}" = 1 ]; then
    FONTCONFIG_FILE=$conf "$build/typarium" --print --printer q --list | cut -f1 > "$work/faces-cups$n"
    head -11 "$work/faces-cups$n" > "$work/one-$n"  # about a page: one document
  fi
done
declare -A wall cpu peak
for _ in $(seq "$runs"); do
  for target in "${targets[@]}"; do
    for n in "${sizes[@]}"; do
      if [ "$target" = pdf ]; then args=(--output "$work/out.pdf" --resolution 600); else args=(--printer q); fi
      read -r w c m < <(FONTCONFIG_FILE=$sets/set$n/fonts.conf job "$work/faces-$target$n" "${args[@]}")
      wall[$target$n]+="$w " cpu[$target$n]+="$c " peak[$target$n]+="$m "
      if [ "$target" = cups ]; then
        read -r w c m < <(FONTCONFIG_FILE=$sets/set$n/fonts.conf job "$work/one-$n" "${args[@]}")
        peak[one$n]+="$m "
      fi
    done
  done
done
printf '%-6s %-8s %7s | %12s %12s %10s\n' target families faces "ms/face" "cpu ms/face" "peak MB"
for target in "${targets[@]}"; do
  for n in "${sizes[@]}"; do
    # shellcheck disable=SC2086
    printf '%-6s %-8s %7s | %12s %12s %10s\n' "$target" "set$n" "$(wc -l < "$work/faces-$target$n")" \
      "$(med ${wall[$target$n]})" "$(med ${cpu[$target$n]})" "$(med ${peak[$target$n]})"
    # shellcheck disable=SC2086
    [ "$target" != cups ] || printf '%-6s %-8s %7s | %12s %12s %10s\n' "cups" "set$n" "$(wc -l < "$work/one-$n")" - - "$(med ${peak[one$n]})"
  done
done
