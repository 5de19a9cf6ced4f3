#!/usr/bin/env bash
# Checks the completions of brevant-calc against the program's own help.
# The bash completion is sourced on its own and asked as bash asks it on a
# TAB; the options it offers for each variant must include every option that
# "brevant-calc TEST --help" lists for it. The zsh completion's tables (its
# variants and the options of each, for a test and for plan) must hold
# exactly what the help lists. The tests and variants are those of the
# overview in "brevant-calc --help", which lists every record the program
# has: a variant added there and not to a completion fails here.
# Usage: check-completion.sh BASH_COMPLETION ZSH_COMPLETION BREVANT_CALC
set -uo pipefail
completion=$1
zsh_completion=$2
program=$3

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

# check: its options and files.
expect "check" brevant-calc ch
expect "--alpha --grim --grimmer --help --items --json --means" brevant-calc check --
expect "--grim --grimmer" brevant-calc check --json --gr
expect "" brevant-calc check --alpha ""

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

# The variants, as the overview of "brevant-calc --help" lists them: "TEST VARIANT".
overview=$("$program" --help) || fail "$program --help failed"
all_variants=()
test=""
while IFS= read -r line; do
    if [[ $line =~ ^\ \ ([a-z]+)\ +([a-z-]+)\ +-- ]]; then
        test=${BASH_REMATCH[1]}
        all_variants+=("$test ${BASH_REMATCH[2]}")
    elif [[ -n $test && $line =~ ^\ {4,}([a-z-]+)\ +-- ]]; then
        all_variants+=("$test ${BASH_REMATCH[1]}")
    fi
done < <(sed -n '/^Tests, variants and their options:$/,/^$/p' <<<"$overview")
((${#all_variants[@]} > 0)) || fail "no variants in the overview of $program --help"
all_tests=$(printf '%s\n' "${all_variants[@]}" | cut -d' ' -f1 | uniq)

# What the help lists for each variant: "TEST VARIANT OPTION" lines, for the
# test itself (listed_options) and for plan (listed_plan_options).
listed_options=""
listed_plan_options=""
for test in $all_tests; do
    help=$("$program" "$test" --help) || { fail "$program $test --help failed"; continue; }
    variant=""
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ $test\ ([a-z-]+)$ ]]; then
            variant=${BASH_REMATCH[1]}
        elif [[ -n $variant && $line =~ ^\ \ \ \ (--[a-z0-9-]+) ]]; then
            listed_options+="$test $variant ${BASH_REMATCH[1]}"$'\n'
        fi
    done <<<"$help"
    help=$("$program" plan "$test" --help) || { fail "$program plan $test --help failed"; continue; }
    variant=""
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ $test\ ([a-z-]+)\ \ \(effect ]]; then
            variant=${BASH_REMATCH[1]}
        elif [[ -n $variant && $line =~ ^\ {8}(--[a-z0-9-]+) ]]; then
            listed_plan_options+="$test $variant ${BASH_REMATCH[1]}"$'\n'
        fi
    done <<<"$help"
done
# plan's settings, listed once for every variant, and --solve, which its
# usage line names.
plan_settings="--solve $("$program" plan --help | sed -n 's/^  \(--[a-z0-9-]*\).*/\1/p' | tr '\n' ' ')"
[[ $plan_settings == *--alpha* ]] || fail "no settings in $program plan --help"

# Each variant of the overview has its own help, for the test and for plan.
for each in "${all_variants[@]}"; do
    grep -q "^$each " <<<"$listed_options" || fail "$program ${each%% *} --help lists no $each"
    grep -q "^$each " <<<"$listed_plan_options" ||
        fail "$program plan ${each%% *} --help lists no $each"
done
# The options of a variant, sorted, one line: listed TEXT "TEST VARIANT".
listed() { grep "^$2 " <<<"$1" | cut -d' ' -f3 | sort -u | tr '\n' ' ' | sed 's/ $//'; }

# Every option that the program lists for a variant the bash completion
# offers for it.
for each in "${all_variants[@]}"; do
    read -r test variant <<<"$each"
    offered=" $(offers brevant-calc "$test" "$variant" "") "
    for option in $(listed "$listed_options" "$each"); do
        [[ $offered == *" $option "* ]] ||
            fail "$each: $program lists $option, the bash completion does not offer it"
    done
    offered=" $(offers brevant-calc plan "$test" "$variant" "") "
    for option in $(listed "$listed_plan_options" "$each"); do
        [[ $offered == *" $option "* ]] ||
            fail "plan $each: $program lists $option, the bash completion does not offer it"
    done
done

# The zsh completion's tables: the associative array NAME=( ... ) as
# "KEY<TAB>VALUE" lines; a key may be quoted or not.
zsh_table() {
    sed -n "/^$1=($/,/^)$/p" "$zsh_completion" |
        sed -n "s/^ *'\{0,1\}\([a-z][a-z -]*[a-z]\)'\{0,1\} *'\([^']*\)' *$/\1\t\2/p"
}
words_sorted() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -u | tr '\n' ' ' | sed 's/ $//'; }
zsh_value() { awk -F'\t' -v key="$2" '$1 == key { print $2 }' <<<"$1"; }
zsh_variants=$(zsh_table variants)
zsh_options=$(zsh_table options)
zsh_plan_options=$(zsh_table plan_options)
plan_shared=$(sed -n "s/^local plan_shared='\(.*\)'$/\1/p" "$zsh_completion")
[[ -n $zsh_options && -n $zsh_plan_options && -n $plan_shared ]] ||
    fail "cannot read the tables of $zsh_completion"
for test in $all_tests; do
    wanted=$(printf '%s\n' "${all_variants[@]}" | sed -n "s/^$test //p" | sort | tr '\n' ' ' | sed 's/ $//')
    got=$(words_sorted "$(zsh_value "$zsh_variants" "$test")")
    [[ $got == "$wanted" ]] || fail "zsh: the variants of $test are '$got', expected '$wanted'"
done
[[ $(cut -f1 <<<"$zsh_variants" | sort | tr '\n' ' ') == "$(sort <<<"$all_tests" | tr '\n' ' ')" ]] ||
    fail "zsh: the tests are '$(cut -f1 <<<"$zsh_variants" | tr '\n' ' ')', expected '$(tr '\n' ' ' <<<"$all_tests")'"
for table in options plan_options; do
    rows=$zsh_options
    [[ $table == plan_options ]] && rows=$zsh_plan_options
    [[ $(wc -l <<<"$rows") == "${#all_variants[@]}" ]] ||
        fail "zsh: $table has $(wc -l <<<"$rows") rows, the program ${#all_variants[@]} variants"
done
for each in "${all_variants[@]}"; do
    wanted=$(listed "$listed_options" "$each")
    got=$(words_sorted "$(zsh_value "$zsh_options" "$each")")
    [[ $got == "$wanted" ]] || fail "zsh: the options of $each are '$got', expected '$wanted'"
    # A row holds the options that plan lists for the variant; beside them
    # it may hold plan's settings (such as --ratio of the two-group variants),
    # which the help lists once for all.
    row=" $(zsh_value "$zsh_plan_options" "$each") $plan_shared "
    for option in $(listed "$listed_plan_options" "$each"); do
        [[ $row == *" $option "* ]] || fail "zsh: plan $each: $program lists $option, the row lacks it"
    done
    for option in $row; do
        grep -q "^$each $option\$" <<<"$listed_plan_options" || [[ " $plan_settings " == *" $option "* ]] ||
            fail "zsh: plan $each offers $option, which $program does not list"
    done
done

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "bash and zsh completions: all checks passed"
