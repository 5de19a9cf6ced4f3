#!/usr/bin/env bash
# Checks a manual page against its program: the page renders at 80 columns
# without a warning, and every option that "PROGRAM --help" lists (and
# "PROGRAM WORD --help" for each WORD given) is in the page.
# Usage: check-man-page.sh PAGE PROGRAM [WORD ...]
set -uo pipefail
page=$1
program=$2
shift 2

export MANWIDTH=80 MANPAGER=cat PAGER=cat LC_ALL=C.UTF-8
# The desktop program must answer --help without a display.
export QT_QPA_PLATFORM=offscreen

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
rendered=$(man --warnings -l "$page" 2>"$warnings") || fail "man -l $page failed"
if [[ -s $warnings ]]; then
    fail "man --warnings -l $page warns:"
    cat "$warnings"
fi
[[ $rendered == *NAME* && $rendered == *SYNOPSIS* ]] || fail "$page renders without NAME or SYNOPSIS"
[[ $rendered != *@*@* ]] || fail "$page has an unreplaced @VARIABLE@"

# The options of each help text: words that start with "-" or "--" and a
# letter, standing at the start of the text or after a blank, "[", "(", ","
# or "|". The page must hold each one as a word of its own.
checked=0
for word in "" "$@"; do
    help=$(timeout 20 "$program" $word --help 2>&1)
    status=$?
    if ((status != 0)); then
        fail "$program${word:+ $word} --help exits with $status: ${help:0:200}"
        continue
    fi
    options=$(grep -oE '(^|[][ (,|])--?[A-Za-z][A-Za-z0-9-]*' <<<"$help" | sed -E 's/^[][ (,|]//' | sort -u)
    [[ -n $options ]] || fail "$program${word:+ $word} --help lists no option"
    while IFS= read -r option; do
        [[ -z $option ]] && continue
        checked=$((checked + 1))
        grep -qE -- "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|$)" <<<"$rendered" ||
            fail "$program${word:+ $word} --help lists $option, $page does not"
    done <<<"$options"
done

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "$page: renders without warnings; each of the $checked options listed by the help texts is in it"
