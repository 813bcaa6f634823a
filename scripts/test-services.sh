# Sourced by test.sh: starts what the device tests need and stops it again.
#
# An Xvfb display for the real-window test, named by VOCALYTE_TEST_DISPLAY.
# A private PulseAudio server with a null sink as the loudspeaker and a pipe source as the microphone.
# The device tests find it through PULSE_SERVER and write the microphone's sound into the pipe named
# by VOCALYTE_TEST_MIC_PIPE (signed 16-bit little-endian, mono, 48000 Hz).

vocalyte_pulse_pid=""
vocalyte_xvfb_pid=""

start_test_display() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "test services: Xvfb is not installed; the real-window test will skip" >&2
    return 0
  fi
  local display
  for display in $(seq 91 120); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
    Xvfb ":$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
    vocalyte_xvfb_pid=$!
    local waited=0
    until [ -e "/tmp/.X11-unix/X$display" ] || [ "$waited" -ge 50 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    if kill -0 "$vocalyte_xvfb_pid" 2>/dev/null; then
      export VOCALYTE_TEST_DISPLAY=":$display"
      return 0
    fi
  done
  echo "test services: no Xvfb display could be started" >&2
  vocalyte_xvfb_pid=""
}

start_test_services() {
  start_test_display
  if ! command -v pulseaudio >/dev/null 2>&1; then
    echo "test services: pulseaudio is not installed; device tests will skip" >&2
    return 0
  fi
  local dir
  dir="$(mktemp -d "${TMPDIR:-/tmp}/vocalyte-pulse.XXXXXX")"
  mkdir -p "$dir/runtime" "$dir/state"
  chmod 700 "$dir/runtime"
  export XDG_RUNTIME_DIR="$dir/runtime"
  export PULSE_RUNTIME_PATH="$dir/runtime"
  export PULSE_STATE_PATH="$dir/state"
  export PULSE_SERVER="unix:$dir/native"
  export VOCALYTE_TEST_MIC_PIPE="$dir/microphone"
  VOCALYTE_TEST_SERVICES_DIR="$dir"
  # As on a desktop, the server runs at high priority with real-time I/O threads where the machine
  # allows it, so that a machine busy with other work does not starve the loudspeaker.
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --disable-shm=yes \
    --use-pid-file=no --system=no -n --high-priority=yes --realtime=yes \
    --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    --load="module-null-sink sink_name=vocalyte_speaker rate=48000 channels=2" \
    --load="module-pipe-source source_name=vocalyte_microphone file=$VOCALYTE_TEST_MIC_PIPE format=s16le rate=48000 channels=1" \
    >"$dir/pulseaudio.log" 2>&1 &
  vocalyte_pulse_pid=$!
  local waited=0
  until pactl info >/dev/null 2>&1; do
    if ! kill -0 "$vocalyte_pulse_pid" 2>/dev/null || [ "$waited" -ge 50 ]; then
      echo "test services: pulseaudio did not start:" >&2
      cat "$dir/pulseaudio.log" >&2
      vocalyte_pulse_pid=""
      return 0
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  pactl set-default-sink vocalyte_speaker >/dev/null
  pactl set-default-source vocalyte_microphone >/dev/null
}

stop_test_services() {
  if [ -n "$vocalyte_xvfb_pid" ]; then
    kill "$vocalyte_xvfb_pid" 2>/dev/null || true
    wait "$vocalyte_xvfb_pid" 2>/dev/null || true
    vocalyte_xvfb_pid=""
  fi
  if [ -n "$vocalyte_pulse_pid" ]; then
    kill "$vocalyte_pulse_pid" 2>/dev/null || true
    wait "$vocalyte_pulse_pid" 2>/dev/null || true
    vocalyte_pulse_pid=""
  fi
  if [ -n "${VOCALYTE_TEST_SERVICES_DIR:-}" ]; then
    rm -rf "$VOCALYTE_TEST_SERVICES_DIR"
  fi
}
