#!/bin/sh
# Runs a test program on a private session bus with a fresh, unlocked keyring, and with
# home, settings and runtime folders of its own, so that no test touches the user's keyring
# or files. Listing the tests needs none of that.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
base=$(mktemp -d "${TMPDIR:-/tmp}/konto-test.XXXXXX") || exit 1
trap 'rm -rf "$base"' EXIT INT TERM
mkdir -m 700 "$base/run" "$base/data" "$base/config" "$base/home"
export XDG_RUNTIME_DIR="$base/run" XDG_DATA_HOME="$base/data" XDG_CONFIG_HOME="$base/config" HOME="$base/home"
unset ORBELA_SERVER ORBELA_KONTO_DIR ORBELA_SIGN_IN ORBELA_APP_BUNDLE ORBELA_LEITSTAND TARVOLO_KEINE_UPDATES
# The keyring daemon is asked for its process id and ended with the test, so that none
# outlives its test.
dbus-run-session -- sh -c '
  printf test | gnome-keyring-daemon --unlock --components=secrets --daemonize \
    --control-directory="$XDG_RUNTIME_DIR/keyring" >/dev/null || exit 1
  pid=
  for try in 1 2 3 4 5 6 7 8 9 10; do
    pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.secrets 2>/dev/null |
      sed -n "s/.*uint32 \([0-9]*\).*/\1/p")
    [ -n "$pid" ] && break
    sleep 0.05
  done
  "$@"
  rc=$?
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit $rc' sh "$@"
