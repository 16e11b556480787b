# bash completion for rpt1, made from rpt1's own help pages: the subcommands
# and their kinds, each one's options, the values of an option that takes one
# of a fixed set (a kind, a format, a code of G-N, codes as LETTERS), folders
# after -C (one or more), files after -o and for a file given as a word of its
# own (import's CSV). A subcommand, kind or option rpt1 gains is completed
# without a change here.

# The names a help page lists under `title` ("Subcommands").
_rpt1_section() {
    awk -v title="$1:" '$0 == title { inside = 1; next } inside && NF == 0 { inside = 0 } inside { print $1 }'
}

# The options of a help page, one name a line with the type of its value
# ("-C DIR", "--units us|uk|metric"), or the name alone for a flag.
_rpt1_options() {
    awk '/^  -/ {
        type = ""
        if (match($0, /^  -[^ ]+ [^ ]/) && $2 !~ /:$/) type = $2  # not "Excludes:"
        n = split($1, names, ",")
        for (i = 1; i <= n; i++) print names[i], type
    }'
}

# The letters of a range ("G-N": G H I J K L M N) or of a word ("ABCDEF").
_rpt1_letters() {
    local all=ABCDEFGHIJKLMNOPQRSTUVWXYZ letters=$1
    if [[ $1 == [A-Z]-[A-Z] ]]; then
        local before=${all%%"${1:0:1}"*} last=${all%%"${1:2:1}"*}
        letters=${all:${#before}:$((${#last} - ${#before} + 1))}
    fi
    sed 's/./& /g' <<< "$letters"
}

# The default an option's line of a help page gives: "(default: ABCDEF)".
_rpt1_default() {
    awk -v o="$1" '/^  -/ { n = split($1, names, ","); for (i = 1; i <= n; i++) if (names[i] == o && match($0, /\(default: [^)]*\)/)) print substr($0, RSTART + 10, RLENGTH - 11) }'
}

_rpt1() {
    local cur prev words cword
    _init_completion 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }
    local program=${words[0]} help kinds first=2 i
    # Options go after their subcommand, so the subcommand is the first word
    # and a kind (report gas) the next.
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$("$program" --help 2>/dev/null | _rpt1_section Subcommands) -h --help --version" -- "$cur"))
        return
    fi
    help=$("$program" "${words[1]}" --help 2>/dev/null) || return
    kinds=$(_rpt1_section Subcommands <<< "$help")
    if [ -n "$kinds" ]; then
        if ((cword == 2)); then
            COMPREPLY=($(compgen -W "$kinds -h --help" -- "$cur"))
            return
        fi
        [[ $'\n'$kinds$'\n' == *$'\n'"${words[2]}"$'\n'* ]] || return  # no kind named
        help=$("$program" "${words[1]}" "${words[2]}" --help 2>/dev/null) || return
        first=3
    fi
    local options positional given=""
    options=$(_rpt1_options <<< "$help")
    # A kind given as a word of its own (chart economy), before or after options.
    positional=$(awk '/^Positionals:/ { inside = 1; next } inside && NF == 0 { inside = 0 } inside && $2 ~ /\|/ { print $2 }' <<< "$help")
    for ((i = first; i < cword; i++)); do
        case ${words[i]} in
            -*=*) ;;
            -*) [ -n "$(awk -v o="${words[i]}" '$1 == o { print $2 }' <<< "$options")" ] && ((i++)) ;;
            *) given=${words[i]} ;;
        esac
    done
    if ((cword > first)) && [[ $prev == -* ]]; then
        local type
        type=$(awk -v o="$prev" '$1 == o { print $2 }' <<< "$options")
        case $type in
            "") ;;  # a flag: what follows is another word
            DIR) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")); return ;;
            FILE*) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); return ;;
            [A-Z]-[A-Z]) COMPREPLY=($(compgen -W "$(_rpt1_letters "$type")" -- "$cur")); return ;;  # one code
            LETTERS)  # codes: the word so far and one more of those the default holds
                local letter more=""
                for letter in $(_rpt1_letters "$(_rpt1_default "$prev" <<< "$help")"); do
                    [[ ${cur^^} == *"$letter"* ]] || more+=" $cur$letter"
                done
                COMPREPLY=($(compgen -W "$more" -- "$cur")); return ;;
            *[A-Z]*) return ;;  # a date, a number, a text, a symbol, a size
            *) COMPREPLY=($(compgen -W "${type//|/ }" -- "$cur")); return ;;
        esac
    fi
    # -C takes one folder or more, up to the next option, where its help says
    # "DIR ..." (import's -C takes one: its CSV follows).
    local last=""
    for ((i = first; i < cword; i++)); do [[ ${words[i]} == -* ]] && last=${words[i]}; done
    if [[ $last == -C || $last == --folder ]] && [[ $cur != -* ]] && grep -q '^  -C,--folder DIR \.\.\.' <<< "$help"; then
        compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")); return
    fi
    if [ -n "$positional" ] && [ -z "$given" ] && [[ $cur != -* ]]; then
        COMPREPLY=($(compgen -W "${positional//|/ }" -- "$cur"))
        return
    fi
    # A file given as a word of its own (import's CSV).
    if [ -z "$given" ] && [[ $cur != -* ]] && awk '/^Positionals:/ { inside = 1; next } inside && NF == 0 { inside = 0 } inside && $2 ~ /^FILE/ { found = 1 } END { exit !found }' <<< "$help"; then
        compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); return
    fi
    COMPREPLY=($(compgen -W "$(awk '{ print $1 }' <<< "$options")" -- "$cur"))
}
complete -F _rpt1 rpt1
