#!/usr/bin/env bash
# Builds the application and starts it.
#
#   scripts/run.sh                     a simulated board on a pseudo-terminal, offered as COM3
#   scripts/run.sh --port /dev/ttyUSB0 a real board on that device, offered as COM3
#   scripts/run.sh --default-ports     the usual mapping (COM1-32 ttyS, COM33-64 ttyUSB, COM65-96 ttyACM)
#   scripts/run.sh --com 7 ...         offer the board as another COM number (1 to 255)
#
# The application runs in a fresh working folder that holds copies of examples/zrp.cfg and
# examples/isoa.cfg. Closing the window stops the simulated board.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/run"
args=("$@")
mode=simulated
device=""
com=3

while (($#)); do
  case "$1" in
    --port) device="${2:?--port needs a device, e.g. /dev/ttyUSB0}"; mode=device; shift 2 ;;
    --default-ports) mode=default; shift ;;
    --com) com="${2:?--com needs a number}"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "Unknown option: $1 (see scripts/run.sh --help)" >&2; exit 2 ;;
  esac
done
if ! [[ "$com" =~ ^[0-9]+$ ]] || ((com < 1 || com > 255)); then
  echo "--com takes a number from 1 to 255." >&2; exit 2
fi
if [[ "$mode" == device && ! -e "$device" ]]; then
  echo "No such device: $device" >&2; exit 2
fi

bash "$root/scripts/setup-debian.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRFID_BUILD_TESTS=OFF >/dev/null
targets=(rfid-vq6170)
[[ "$mode" == simulated ]] && targets+=(rfid-boardsim)
cmake --build "$build" --target "${targets[@]}"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<MSG
No display: DISPLAY is not set, so the window has nowhere to appear.
The program is built; run it on a desktop session, or under a virtual display:

    xvfb-run -a -s "-screen 0 1024x768x24" scripts/run.sh ${args[*]}

(xvfb-run comes with the xvfb package, which scripts/setup-debian.sh installs.)
MSG
  exit 1
fi

app="$build/app/rfid-vq6170"
boardsim="$build/tools/boardsim/rfid-boardsim"

tmp="$(mktemp -d -t rfid-run.XXXXXX)"
board_pid=""
cleanup() {
  if [[ -n "$board_pid" ]]; then
    kill "$board_pid" 2>/dev/null || true
    wait "$board_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$tmp/work" "$tmp/ports"
cp "$root/examples/zrp.cfg" "$root/examples/isoa.cfg" "$tmp/work/"

case "$mode" in
  simulated)
    "$boardsim" --com "$com" --dir "$tmp/ports" &
    board_pid=$!
    for _ in $(seq 100); do
      [[ -L "$tmp/ports/com$com" ]] && break
      kill -0 "$board_pid" 2>/dev/null || { echo "The simulated board did not start." >&2; exit 1; }
      sleep 0.1
    done
    [[ -L "$tmp/ports/com$com" ]] || { echo "The simulated board did not link COM$com." >&2; exit 1; }
    export RFID_COM_PORT_DIR="$tmp/ports"
    echo "Simulated board on COM$com -> $(readlink "$tmp/ports/com$com")"
    ;;
  device)
    ln -s "$(readlink -f "$device")" "$tmp/ports/com$com"
    export RFID_COM_PORT_DIR="$tmp/ports"
    echo "Board on COM$com -> $device"
    ;;
  default)
    unset RFID_COM_PORT_DIR
    ;;
esac

cd "$tmp/work"
"$app"
