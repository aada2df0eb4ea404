# Sourced by the scripts that run the game: the binary ($1), a scratch folder removed at exit, the
# source assets to copy and break, and failure counting.
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source_assets="$(dirname "${BASH_SOURCE[0]}")/../../assets"
