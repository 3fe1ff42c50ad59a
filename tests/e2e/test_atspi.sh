#!/usr/bin/env bash
# The program as a screen reader reads it: a D-Bus session bus of its own, the
# AT-SPI bus with accessibility switched on, the program with its accessibility
# bridge on, and atspi_check.py reading and pressing through AT-SPI.
source "$(dirname "$0")/lib.sh"

LAUNCHER=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && LAUNCHER=$candidate && break
done
[ -n "$LAUNCHER" ] || fail "at-spi-bus-launcher is missing: run tools/install-deps.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing: run tools/install-deps.sh"

BUS_PID=
LAUNCHER_PID=
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$LAUNCHER_PID" ] && kill "$LAUNCHER_PID" 2>/dev/null || true
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
}
trap cleanup EXIT

# A session bus for this test alone: its address, then its process id.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r BUS_PID; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "no session bus"

"$LAUNCHER" --launch-immediately >/dev/null 2>&1 &
LAUNCHER_PID=$!
WAIT_SECONDS=10 wait_until gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.a11y.Bus.GetAddress >/dev/null 2>&1 || fail "the AT-SPI bus did not start"
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
  fail "could not switch accessibility on"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$GRD_APP" &
APP_PID=$!
wait_window "Setup" >/dev/null || fail "no window titled Setup"

if ! /usr/bin/python3 "$(dirname "$0")/atspi_check.py"; then
  fail "the program does not read as it should through AT-SPI"
fi
shot "${TEST_NAME}-end"
kill "$APP_PID" 2>/dev/null || true
echo "PASS"
