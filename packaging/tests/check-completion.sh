#!/usr/bin/env bash
# Checks the bash completion of brevant-calc: it is sourced on its own and
# asked as bash asks it on a TAB; the options it offers for each variant must
# include every option that "brevant-calc TEST --help" lists for it.
# Usage: check-completion.sh COMPLETION_FILE BREVANT_CALC
set -uo pipefail
completion=$1
program=$2

# shellcheck source=/dev/null
source "$completion" || { echo "cannot source $completion"; exit 1; }
declare -F _brevant_calc >/dev/null || { echo "no function _brevant_calc in $completion"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The offers for a command line whose last word is the one at the cursor;
# words are given one per argument, as bash splits them ("=" on its own).
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _brevant_calc brevant-calc "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {  # expect "WANTED OFFERS" WORD...
    local wanted=$1
    shift
    local got
    got=$(offers "$@")
    [[ $got == "$wanted" ]] || fail "'$*<TAB>' offers '$got', expected '$wanted'"
}

# Tests, variants, options, values.
expect "means" brevant-calc me
expect "alphas aucs" brevant-calc a
expect "independent related" brevant-calc correlations ""
expect "independent related sample-population" brevant-calc means ""
expect "sample-population" brevant-calc means s
expect "observed-expected" brevant-calc proportions o
expect "--batch --help --version" brevant-calc --
expect "--help" brevant-calc variances --
expect "--bayes --details --equivalence --equivalence-d --json --m1 --m2 --n1 --n2 --prior-scale --sd1 --sd2" brevant-calc means independent ""
expect "--sd1 --sd2" brevant-calc means independent --s
expect "--bayes --details --equivalence --equivalence-d --json --mean --n --pop-mean --prior-scale --sd" brevant-calc means sample-population --
expect "--a1 --a2 --details --equivalence --items1 --items2 --json --n --r" brevant-calc alphas related ""
# An option already given is not offered again, in either form; a value
# starting with "-" is a value, not an option.
expect "--m2 --n1 --n2 --sd2" brevant-calc means independent --m1 5 --sd1 = 3 --json --details --bayes --equivalence -.5,.5 --equivalence-d = .5 --prior-scale wide ""
expect "--bayes --equivalence --equivalence-d --n --prior-scale --r --sd1" brevant-calc means related --m1 -1 --m2 -.5 --sd2 = 2 --json --details ""
# At an option's value there is nothing to offer.
expect "" brevant-calc means independent --m1 ""
expect "" brevant-calc means independent --m1 = ""
# Options may come before the test and the variant.
expect "means" brevant-calc --json m
expect "related" brevant-calc --json means --details r
# After "--" nothing is read as an option.
expect "means" brevant-calc -- m
expect "" brevant-calc -- means independent --

# plan: the tests after it, its options, the words of --solve, --tails and
# --direction.
expect "plan" brevant-calc pl
# pool: its options, the words of --measure, --method and --ci.
expect "plan pool proportions" brevant-calc p
expect "--bias --ci --help --json --leave-one-out --measure --method" brevant-calc pool --
expect "--ci --help --json --leave-one-out --measure --method" brevant-calc pool x.csv --bias --
expect "DL" brevant-calc pool x.csv --method D
expect "knha wald" brevant-calc pool - --ci ""
expect "SMCC SMCR SMCRH SMD SMN" brevant-calc pool - --measure = S
expect "independent related" brevant-calc plan alphas ""
expect "--batch --help" brevant-calc plan --
expect "--a1 --a2 --alpha --direction --json --n --power --r --solve --tails" brevant-calc plan alphas related ""
expect "effect n power" brevant-calc plan means independent --solve ""
expect "effect" brevant-calc plan means independent --solve e
expect "one two" brevant-calc plan means independent --tails ""
expect "greater less" brevant-calc plan means independent --direction ""
expect "" brevant-calc plan means independent --d ""

# --batch completes file names, in both forms; then only --details.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
touch "$work/studies.csv" "$work/study notes.csv" "$work/data/more.csv"
(
    failures=0
    cd "$work" || exit 1
    expect "studies.csv study notes.csv" brevant-calc --batch stu
    expect "data/more.csv" brevant-calc --batch = data/m
    expect "--details" brevant-calc --batch studies.csv --
    exit "$failures"
) || failures=$((failures + $?))

# Every option that the program lists for a variant is offered for it.
variants=0
for test in means variances correlations proportions alphas aucs; do
    help=$("$program" "$test" --help) || { fail "$program $test --help failed"; continue; }
    variant=""
    listed=""
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ $test\ ([a-z-]+)$ ]]; then
            variant=${BASH_REMATCH[1]}
            variants=$((variants + 1))
        elif [[ -n $variant && $line =~ ^\ \ \ \ (--[a-z0-9-]+) ]]; then
            listed+="$variant ${BASH_REMATCH[1]}"$'\n'
        fi
    done <<<"$help"
    declare -A offered=()
    while read -r variant option; do
        [[ -z $variant ]] && continue
        [[ -v offered[$variant] ]] || offered[$variant]=" $(offers brevant-calc "$test" "$variant" "") "
        [[ ${offered[$variant]} == *" $option "* ]] ||
            fail "$test $variant: $program lists $option, the completion does not offer it"
    done <<<"$listed"
done
# Every option that plan lists for a variant is offered for it.
for test in means variances correlations proportions alphas aucs; do
    help=$("$program" plan "$test" --help) || { fail "$program plan $test --help failed"; continue; }
    variant=""
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ $test\ ([a-z-]+)\ \ \(effect ]]; then
            variant=${BASH_REMATCH[1]}
        elif [[ -n $variant && $line =~ ^\ {8}(--[a-z0-9-]+) ]]; then
            option=${BASH_REMATCH[1]}
            [[ " $(offers brevant-calc plan "$test" "$variant" "") " == *" $option "* ]] ||
                fail "plan $test $variant: $program lists $option, the completion does not offer it"
        fi
    done <<<"$help"
done

((variants == 13)) || fail "found $variants variants in the programs's help texts, expected 13"

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "bash completion: all checks passed"
