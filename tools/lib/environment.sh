# Shared settings of the project's tools: build folder and Wine prefix.
# Sourced, not run.
MORVANTA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
MORVANTA_BUILD="$MORVANTA_ROOT/build"
export WINEPREFIX="${MORVANTA_WINEPREFIX:-$MORVANTA_BUILD/wineprefix}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A fixed zone, so file times and dates read the same on every machine.
export TZ="${MORVANTA_TZ:-UTC}"
