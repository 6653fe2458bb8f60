#!/usr/bin/env bash
# Renders one screenshot of every level from its game camera under a virtual display
# and writes an HTML page showing them side by side.
#
#   tools/level_tool/contact_sheet.sh [OUT_DIR] [FRAMES]
#
# OUT_DIR defaults to build/contact-sheet, FRAMES (frames played before the shot) to 120.
# Needs the release build (build/release/app/kelvash) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-build/contact-sheet}"
frames="${2:-120}"
game=build/release/app/kelvash
levels=(location1 location2 location3 location4 location5 location6 location7 location8 locationMarket locationRotatingCrescent)

[[ -x "$game" ]] || { echo "contact_sheet: build the game first (cmake --build --preset release)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "contact_sheet: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
mkdir -p "$out"

failed=0
for level in "${levels[@]}"; do
  if xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene "$level" --frames "$frames" \
       --data-dir "$out/data" --screenshot "$out/$level.png" >"$out/$level.log" 2>&1; then
    echo "$level: $out/$level.png"
  else
    echo "$level: failed, see $out/$level.log" >&2
    failed=1
  fi
done

{
  echo "<!doctype html><title>Kelvash levels</title>"
  echo "<style>body{background:#222;color:#eee;font:14px sans-serif}figure{display:inline-block;margin:6px}img{width:420px}</style>"
  for level in "${levels[@]}"; do
    echo "<figure><img src=\"$level.png\"><figcaption>$level</figcaption></figure>"
  done
} >"$out/index.html"
echo "contact sheet: $out/index.html"
exit $failed
