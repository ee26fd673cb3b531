# Sourced by every script that runs Windows programs: sets wine and wineserver, or ends the script
# with a word of why when Wine is not installed.
wine=$(command -v wine64 || command -v wine || true)
if [ -z "$wine" ]; then
  echo "Wine is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# shellcheck disable=SC2034 # read by the scripts that source this
wineserver=$(command -v wineserver || echo "${wine%/*}/wineserver")
