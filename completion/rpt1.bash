# bash completion for rpt1: the subcommands, their options, the values of the
# options that take a fixed set, folders after -C and files after -o.
_rpt1() {
    local cur prev words cword
    _init_completion 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }
    # The subcommand and its kind, the values of options passed over.
    local command="" kind="" i
    local takes_value=" -C --folder -o --output --from --to --page-length --paid --maint --loans --format --paper --by --units --currency --size "
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -*=*) ;;
            -*) [[ $takes_value == *" ${words[i]} "* ]] && ((i++)) ;;
            *) if [ -z "$command" ]; then command=${words[i]}; elif [ -z "$kind" ]; then kind=${words[i]}; fi ;;
        esac
    done
    case $prev in
        -C|--folder) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")); return ;;
        -o|--output) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --loans) COMPREPLY=($(compgen -W "all only not" -- "$cur")); return ;;
        --format)
            if [ "$command" = summary ]; then COMPREPLY=($(compgen -W "text csv" -- "$cur"))
            else COMPREPLY=($(compgen -W "dos text pdf" -- "$cur")); fi
            return ;;
        --paper) COMPREPLY=($(compgen -W "letter a4" -- "$cur")); return ;;
        --by) COMPREPLY=($(compgen -W "year month" -- "$cur")); return ;;
        --units) COMPREPLY=($(compgen -W "us uk metric" -- "$cur")); return ;;
        --currency|--size) return ;;
        --from|--to|--page-length|--paid|--maint) return ;;
    esac
    local common="-h --help -C --folder -o --output"
    local words_here
    case $command in
        "") words_here="report export summary chart history -h --help --version" ;;
        summary) words_here="$common --by --from --to --units --currency --format" ;;
        chart)
            # The kind may follow options: rpt1 chart -o costs.png costs
            local chart_options="$common --from --to --units --by --size --currency"
            case $kind in
                "") if [[ $cur == -* ]]; then words_here=$chart_options
                    else words_here="economy costs price distance"; fi ;;
                *) words_here=$chart_options ;;
            esac ;;
        history) words_here="$common --from --to --units --paper --currency" ;;
        report)
            case $kind in
                "") words_here="gas maint -h --help" ;;
                gas) words_here="$common --from --to --page-length --paid --format --paper --printer" ;;
                maint) words_here="$common --from --to --page-length --paid --maint --loans --format --paper --printer" ;;
            esac ;;
        export)
            case $kind in
                "") words_here="gas maint -h --help" ;;
                gas|maint) words_here="$common --literal-text" ;;
            esac ;;
    esac
    COMPREPLY=($(compgen -W "$words_here" -- "$cur"))
}
complete -F _rpt1 rpt1
