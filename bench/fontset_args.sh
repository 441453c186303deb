# The arguments of the benchmarks on the generated font sets, read by `source`:
#   BUILD_DIR [SETS_DIR] [SIZES...]
# Sets build (made absolute), sets (default $TMPDIR/typarium-fontsets) and the array
# sizes (default 1000 3000 10000).
build=$(realpath "${1:-build/test}")
sets=${2:-${TMPDIR:-/tmp}/typarium-fontsets}
shift $(( $# > 2 ? 2 : $# ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 3000 10000)
