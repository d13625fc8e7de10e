#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command on a private session bus with the accessibility bus launcher started on
# it (the AT-SPI registry starts when a client first asks). The launcher's socket goes
# into a runtime folder of this run's own, so that runs side by side do not meet.
#   with-accessibility-bus.sh COMMAND [ARGUMENT...]
set -eu
runtime=$(mktemp -d "${TMPDIR:-/tmp}/lumento-a11y.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
status=0
dbus-run-session -- sh -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null &&
  exec "$@"' with-accessibility-bus "$@" || status=$?
exit $status
