# shellcheck shell=bash
# The one reader of what a window shows, for the real-program tests' waits
# (waits.sh), their pictures read back in C++ (program.h) and the Windows
# check (scripts/windows): the X server dumps the window (xwd) and
# ImageMagick reads the dump.

# window_picture WINDOW [OPTIONS...] OUTPUT: what WINDOW shows, passed
# through ImageMagick's convert with OPTIONS into OUTPUT (a file, its kind
# by its name, or KIND:- for standard output). Fails if the window cannot
# be dumped.
window_picture() {
    local - window=$1
    set -o pipefail
    shift
    xwd -id "$window" -silent | convert xwd:- "$@"
}
