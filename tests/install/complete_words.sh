# Asking the bash completion as bash asks it, for the completion tests.
# complete_words WORDS... : the words offered for the last of WORDS, sorted, on one line.
complete_words() {
    COMP_WORDS=(rpt1 "$@")
    COMP_CWORD=$#
    COMP_LINE="rpt1 $*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _rpt1 rpt1 "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
