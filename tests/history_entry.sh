# shellcheck shell=bash
# Sourced by the shell tests of the history: writes an entry into the history
# folder as the programs write it.
# entry STEM SED-SCRIPT LINE...: $folder/STEM.rkx4a8a is $fixture changed by
# SED-SCRIPT, $folder/STEM.txt its description with the LINEs (CR LF);
# $folder and $fixture are the sourcing test's.
# shellcheck disable=SC2154
entry() {
    local stem=$1 script=$2
    shift 2
    mkdir -p "$folder"
    sed "$script" "$fixture" >"$folder/$stem.rkx4a8a"
    printf '%s\r\n' "Zarvo BOS 4a/8a Programmiersoftware, Verlaufseintrag" "$@" >"$folder/$stem.txt"
}
