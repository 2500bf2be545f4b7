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
dbus-run-session -- sh -c '
  printf test | gnome-keyring-daemon --unlock --components=secrets --daemonize \
    --control-directory="$XDG_RUNTIME_DIR/keyring" >/dev/null || exit 1
  exec "$@"' sh "$@"
