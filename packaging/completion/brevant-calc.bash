# bash completion of brevant-calc: the tests, the variants of the chosen
# test, the options of the chosen variant (each offered until it is given),
# and file names after --batch. Needs nothing from the bash-completion
# package, so it also works when sourced on its own.

# The options of one variant, as "brevant-calc TEST --help" lists them.
_brevant_calc_variant_options() {
    case "$1 $2" in
        "means independent")             echo "--m1 --sd1 --n1 --m2 --sd2 --n2 --equivalence --equivalence-d --bayes --prior-scale" ;;
        "means related")                 echo "--m1 --sd1 --m2 --sd2 --n --r --equivalence --equivalence-d --bayes --prior-scale" ;;
        "means sample-population")       echo "--mean --sd --n --pop-mean --equivalence --equivalence-d --bayes --prior-scale" ;;
        "variances independent")         echo "--var1 --n1 --var2 --n2 --equivalence" ;;
        "variances related")             echo "--var1 --var2 --n --r --equivalence" ;;
        "correlations independent")      echo "--r1 --n1 --r2 --n2 --equivalence" ;;
        "correlations related")          echo "--rab --rbc --rac --n --equivalence" ;;
        "proportions independent")       echo "--p1 --n1 --p2 --n2 --equivalence --bayes" ;;
        "proportions observed-expected") echo "--observed --expected --n --equivalence --bayes" ;;
        "alphas independent")            echo "--a1 --n1 --a2 --n2 --items1 --items2 --equivalence" ;;
        "alphas related")                echo "--a1 --a2 --n --r --items1 --items2 --equivalence" ;;
        "aucs independent")              echo "--auc1 --se1 --auc2 --se2 --equivalence" ;;
        "aucs related")                  echo "--auc1 --se1 --auc2 --se2 --r --equivalence" ;;
    esac
}

_brevant_calc_variants() {
    case "$1" in
        means)        echo "independent related sample-population" ;;
        variances)    echo "independent related" ;;
        correlations) echo "independent related" ;;
        proportions)  echo "independent observed-expected" ;;
        alphas)       echo "independent related" ;;
        aucs)         echo "independent related" ;;
    esac
}

_brevant_calc() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local prev2=""
    ((COMP_CWORD >= 2)) && prev2=${COMP_WORDS[COMP_CWORD - 2]}
    COMPREPLY=()

    # bash splits "--batch=FILE" at the "="; both forms take a file name.
    if [[ $prev == --batch || ($prev == = && $prev2 == --batch) ]]; then
        compopt -o filenames 2>/dev/null
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
        return 0
    fi
    if [[ $cur == = && $prev == --batch ]]; then
        compopt -o filenames 2>/dev/null
        local IFS=$'\n'
        COMPREPLY=($(compgen -f))
        return 0
    fi

    # Walk the words before the cursor: the test, the variant, the options
    # given so far, and whether the word at the cursor is an option's value.
    local test="" variant="" batch="" ended="" used=" " i word
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -z $ended && $word == -- ]]; then
            ended=1
        elif [[ -z $ended && $word == -* && $word != - ]]; then
            used+="$word "
            case $word in
                --json | --details | --bayes | --help | -h | --version) ;;
                *)
                    [[ $word == --batch ]] && batch=1
                    # The value: the next word, or "=" and the word after it.
                    if [[ ${COMP_WORDS[i + 1]-} == = ]]; then
                        ((i += 2))
                    else
                        ((i += 1))
                    fi
                    # The cursor stands on this option's value: nothing to offer.
                    ((i >= COMP_CWORD)) && return 0
                    ;;
            esac
        elif [[ -z $test ]]; then
            test=$word
        elif [[ -z $variant ]]; then
            variant=$word
        fi
    done
    [[ $cur == = ]] && return 0

    local candidates
    if [[ -n $batch ]]; then
        candidates="--details"
    elif [[ -z $test ]]; then
        if [[ $cur == -* && -z $ended ]]; then
            candidates="--batch --help --version"
        else
            candidates="means variances correlations proportions alphas aucs"
        fi
    elif [[ -z $variant ]]; then
        if [[ $cur == -* && -z $ended ]]; then
            candidates="--help"
        else
            candidates=$(_brevant_calc_variants "$test")
        fi
    else
        [[ -n $ended ]] && return 0
        local option
        candidates=""
        for option in $(_brevant_calc_variant_options "$test" "$variant") --json --details; do
            [[ $used == *" $option "* ]] || candidates+="$option "
        done
    fi
    COMPREPLY=($(compgen -W "$candidates" -- "$cur"))
    return 0
}

complete -F _brevant_calc brevant-calc
