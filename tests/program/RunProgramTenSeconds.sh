#!/bin/sh
# Runs the built program with a pen file for ten seconds: it must still be
# running then (timeout's 124), not have crashed or ended.
program="$1"
sample="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    timeout 10 "$program" "$sample"
status=$?
[ "$status" -eq 124 ] || { echo "the program ended with $status before ten seconds"; exit 1; }
