#!/usr/bin/env bash
# Runs a command inside a fresh Xvfb server (1280 x 1024, 24 bits, or the screen
# GRD_XVFB_SCREEN names, such as 2560x2048x24) with a window manager, so that
# windows get frames and maximising works: openbox, or the one GRD_WM names
# (openbox or xfwm4, Xfce's, which runs on a session bus of its own).
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 command [args...]" >&2
  exit 2
fi
export GRD_WM=${GRD_WM:-openbox}
case $GRD_WM in
  openbox) tools=(Xvfb xvfb-run openbox) ;;
  xfwm4) tools=(Xvfb xvfb-run xfwm4 dbus-daemon) ;;
  *) echo "GRD_WM=$GRD_WM: no such window manager here (openbox or xfwm4)" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
bus=
case $GRD_WM in
  openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
  # xfwm4 wants a session bus: one of its own, ended with it, so that no bus or
  # accessibility service outlives the test. Without a compositor, screenshots of
  # the root window show what is on top.
  xfwm4)
    { read -r address; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    DBUS_SESSION_BUS_ADDRESS=$address NO_AT_BRIDGE=1 \
      xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
    ;;
esac
wm=$!
# Wait until the window manager owns the screen: windows mapped before that get
# no frame and cannot be maximised. A busy machine may take seconds to start it.
ready=
for _ in $(seq 1 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { ready=1; break; }
  sleep 0.1
done
[ -n "$ready" ] || { echo "$GRD_WM did not take the screen within 30 s" >&2; exit 1; }
"$@"
rc=$?
kill "$wm" 2>/dev/null || true
[ -z "$bus" ] || kill "$bus" 2>/dev/null || true
exit $rc
INNER
chmod +x "$inner"
exec xvfb-run -a -s "-screen 0 ${GRD_XVFB_SCREEN:-1280x1024x24} -nolisten tcp" "$inner" "$@"
