# bash completion of brevant-calc: the tests, the variants of the chosen
# test, the options of the chosen variant (each offered until it is given),
# file names after --batch, and pool's options, their words and CSV files. Needs nothing from the bash-completion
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

# The options of one variant in "brevant-calc plan", every mode together,
# as "brevant-calc plan TEST --help" lists them, and the options of every
# variant.
_brevant_calc_plan_options() {
    case "$1 $2" in
        "means independent")             echo "--d --m1 --m2 --sd --n1 --n2 --ratio" ;;
        "means related")                 echo "--dz --m1 --sd1 --m2 --sd2 --r --n" ;;
        "means sample-population")       echo "--d --mean --pop-mean --sd --n" ;;
        "variances independent")         echo "--var1 --var2 --n1 --n2 --ratio" ;;
        "variances related")             echo "--var1 --var2 --r --n" ;;
        "correlations independent")      echo "--r1 --r2 --n1 --n2 --ratio" ;;
        "correlations related")          echo "--rab --rbc --rac --n" ;;
        "proportions independent")       echo "--p1 --p2 --n1 --n2 --ratio" ;;
        "proportions observed-expected") echo "--observed --expected --n" ;;
        "alphas independent")            echo "--a1 --a2 --items1 --items2 --n1 --n2 --ratio" ;;
        "alphas related")                echo "--a1 --a2 --r --n" ;;
        "aucs independent")              echo "--auc1 --auc2 --neg-per-pos --pos1 --neg1 --pos2 --neg2 --ratio" ;;
        "aucs related")                  echo "--auc1 --auc2 --r --neg-per-pos --pos --neg" ;;
    esac
    echo "--solve --alpha --power --tails --direction --json"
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

# brevant-calc pool FILE|- [--measure M] [--method M] [--ci wald|knha] ...
_brevant_calc_pool() {
    local cur=$1 prev=$2 prev2=$3
    [[ $prev == = ]] && prev=$prev2
    [[ $cur == = ]] && cur=""
    case $prev in
        --measure)
            COMPREPLY=($(compgen -W "SMD MD ROM SMCC MC SMCR SMCRH ROMC SMN MN VR VRC ZCORD CORD OR RR RD ABT AHW AUCD" -- "$cur"))
            return 0 ;;
        --method)
            COMPREPLY=($(compgen -W "FE EE CE DL REML PM HE SJ ML EB" -- "$cur"))
            return 0 ;;
        --ci)
            COMPREPLY=($(compgen -W "wald knha" -- "$cur"))
            return 0 ;;
    esac
    local used=" " i ended=""
    for ((i = 2; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && ended=1
        [[ -z $ended ]] && used+="${COMP_WORDS[i]} "
    done
    if [[ $cur == -* && -z $ended ]]; then
        local option candidates=""
        for option in --measure --method --ci --bias --leave-one-out --json --help; do
            [[ $used == *" $option "* ]] || candidates+="$option "
        done
        COMPREPLY=($(compgen -W "$candidates" -- "$cur"))
        return 0
    fi
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -X '!*.[cC][sS][vV]' -- "$cur") $(compgen -d -- "$cur"))
    return 0
}

_brevant_calc() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local prev2=""
    ((COMP_CWORD >= 2)) && prev2=${COMP_WORDS[COMP_CWORD - 2]}
    COMPREPLY=()

    if ((COMP_CWORD >= 2)) && [[ ${COMP_WORDS[1]} == pool ]]; then
        _brevant_calc_pool "$cur" "$prev" "$prev2"
        return 0
    fi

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

    # check: its options, and a text file as its operand; nothing is offered
    # for an option's value.
    if ((COMP_CWORD >= 2)) && [[ ${COMP_WORDS[1]} == check ]]; then
        case $prev in
            --alpha | --items | --grim | --grimmer | =) return 0 ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--json --alpha --means --items --grim --grimmer --help" -- "$cur"))
        else
            compopt -o filenames 2>/dev/null
            local IFS=$'\n'
            COMPREPLY=($(compgen -f -- "$cur"))
        fi
        return 0
    fi

    # Walk the words before the cursor: the test, the variant, the options
    # given so far, and whether the word at the cursor is an option's value.
    local test="" variant="" batch="" ended="" plan="" used=" " i word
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
                    # The cursor stands on this option's value: only the
                    # words of plan's word options are offered.
                    if ((i >= COMP_CWORD)); then
                        local values=""
                        if [[ -n $plan && $cur != = ]]; then
                            case $word in
                                --solve) values="n power effect" ;;
                                --tails) values="two one" ;;
                                --direction) values="greater less" ;;
                            esac
                        fi
                        [[ -n $values ]] && COMPREPLY=($(compgen -W "$values" -- "$cur"))
                        return 0
                    fi
                    ;;
            esac
        elif [[ -z $test && -z $plan && $word == plan ]]; then
            plan=1
        elif [[ -z $test ]]; then
            test=$word
        elif [[ -z $variant ]]; then
            variant=$word
        fi
    done
    [[ $cur == = ]] && return 0

    local candidates
    if [[ -n $batch ]]; then
        [[ -n $plan ]] && return 0
        candidates="--details"
    elif [[ -z $test ]]; then
        if [[ $cur == -* && -z $ended ]]; then
            candidates="--batch --help"
            [[ -z $plan ]] && candidates+=" --version"
        else
            candidates="means variances correlations proportions alphas aucs"
            [[ -z $plan ]] && candidates+=" plan check pool"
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
        local all
        if [[ -n $plan ]]; then
            all=$(_brevant_calc_plan_options "$test" "$variant")
        else
            all="$(_brevant_calc_variant_options "$test" "$variant") --json --details"
        fi
        for option in $all; do
            [[ $used == *" $option "* ]] || candidates+="$option "
        done
    fi
    COMPREPLY=($(compgen -W "$candidates" -- "$cur"))
    return 0
}

complete -F _brevant_calc brevant-calc
