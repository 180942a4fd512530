#!/usr/bin/env bash
# Lists the paths that a guide names in backticks but the source tree does not
# have, as "FILE:LINE: PATH"; exit 1 when there is one. A span counts as a path
# when it has no spaces and holds a "/" or ends in a source file's extension;
# commands, options, URLs, placeholders and the system's own paths do not count.
# A path may be given from the tree's top or by its last parts
# (`busy_circuits/busy_aktivieren.cpp`, `fields.cpp`); a trailing ":LINE" is
# dropped, a glob (`report/font.*`, `{posix,windows}_console.cpp`) must match
# something, and a template (`src/editors/GROUP/name.h`) is checked up to its
# first placeholder.
# Usage: guide_paths.sh ROOT GUIDE...
set -euo pipefail
shopt -s extglob
root=$1
shift

# Every file and folder of the tree, from its top, without build folders.
tree=$(cd "$root" && find . \( -name .git -o -name 'build*' \) -prune -o -print | sed 's|^\./||')

# The backticked spans outside fenced code blocks: "LINE<tab>SPAN".
spans() {
    awk '/^[[:space:]]*```/ { fenced = !fenced; next }
         !fenced {
             line = $0
             while (match(line, /`[^`]+`/)) {
                 print FNR "\t" substr(line, RSTART + 1, RLENGTH - 2)
                 line = substr(line, RSTART + RLENGTH)
             }
         }' "$1"
}

is_path() {
    local span=$1
    case $span in
        *[[:space:]]* | *://* | -* | '$'* | '~'* | %* | :* | /* | *'\'* | *'<'* | *'>'* | *=* | build | build/* | build-*) return 1 ;;
        # a file type (`.txt`) and a GoogleTest name (`Window/PulledCable.*`)
        .+([[:alnum:]]) | [[:upper:]]*/*) return 1 ;;
    esac
    local made_path
    for made_path in "${made[@]}"; do
        [ "$span" = "$made_path" ] && return 1
    done
    case $span in
        */* | *.cpp | *.h | *.sh | *.md | *.txt | *.scn | *.cmake | *.json | *.yaml | *.png | *.svg | *.awk | *.supp | *.nsi) return 0 ;;
    esac
    return 1
}

# Whether the tree has the path (a glob: something that matches it; each
# alternative of {a,b}).
exists() {
    local path=$1 pattern alternative
    if [[ $path =~ ^([^{]*)\{([^}]*)\}(.*)$ ]]; then
        local before=${BASH_REMATCH[1]} after=${BASH_REMATCH[3]} alternatives
        IFS=, read -ra alternatives <<<"${BASH_REMATCH[2]}"
        for alternative in "${alternatives[@]}"; do
            exists "$before$alternative$after" || return 1
        done
        return 0
    fi
    path=$(sed -E "s#(^|/)[^/]*($placeholder).*##" <<<"$path")
    [ -z "$path" ] && return 0 # nothing before the placeholder
    pattern=$(printf '%s' "${path%/}" | sed -E 's/[.[\^$+?(){}|]/\\&/g; s/\*/[^\/]*/g')
    grep -qE "(^|/)${pattern}\$" <<<"$tree"
}

# Named in the guides, made by the programs or the packaging, never in the tree.
made=(verlauf/ licenses/ LIESMICH-Qt.txt platforms/qwindows.dll platforms/qoffscreen.dll)
# The guides' placeholders for a name the reader chooses.
placeholder='GROUP|ClassName|NAME|FILE'

missing=0
for guide in "$@"; do
    while IFS=$'\t' read -r line span; do
        is_path "$span" || continue
        path=$(sed -E 's/:[0-9]+(-[0-9]+)?$//; s/\(\)$//' <<<"$span")
        exists "$path" && continue
        echo "$guide:$line: $span"
        missing=1
    done < <(spans "$guide")
done
exit $missing
