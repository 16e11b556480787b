# fish completion for rpt1, made from rpt1's own help pages as the bash one
# is: the subcommands and their kinds, each one's options, the values of an
# option that takes one of a fixed set (a code of G-N, codes as LETTERS too),
# folders after -C, files after -o and for a file given as a word (import's CSV).

# The names a help page (on standard input) lists under `title`.
function __rpt1_section -a title
    awk -v title="$title:" '$0 == title { inside = 1; next } inside && NF == 0 { inside = 0 } inside { print $1 }'
end

# The options of a help page, "NAME TYPE" a line, or the name alone for a flag.
function __rpt1_options
    awk '/^  -/ {
        type = ""
        if (match($0, /^  -[^ ]+ [^ ]/) && $2 !~ /:$/) type = $2  # not "Excludes:"
        n = split($1, names, ",")
        for (i = 1; i <= n; i++) print names[i], type
    }'
end

function __rpt1_candidates
    set -l words (commandline -opc)
    set -l current (commandline -ct)
    set -l program $words[1]
    # Options go after their subcommand: the subcommand is the first word,
    # a kind (report gas) the next.
    if test (count $words) -eq 1
        $program --help 2>/dev/null | __rpt1_section Subcommands
        printf '%s\n' --help --version
        return
    end
    set -l help ($program $words[2] --help 2>/dev/null); or return
    set -l kinds (printf '%s\n' $help | __rpt1_section Subcommands)
    set -l first 3
    if test -n "$kinds"
        if test (count $words) -eq 2
            printf '%s\n' $kinds
            return
        end
        contains -- $words[3] $kinds; or return  # no kind named
        set help ($program $words[2] $words[3] --help 2>/dev/null); or return
        set first 4
    end
    set -l options (printf '%s\n' $help | __rpt1_options)
    # A kind given as a word of its own (chart economy), before or after options.
    set -l positional (printf '%s\n' $help | awk '/^Positionals:/ { inside = 1; next } inside && NF == 0 { inside = 0 } inside && $2 ~ /\|/ { print $2 }' | string split '|')
    set -l given
    set -l skip 0
    if test (count $words) -ge $first
        for word in $words[$first..-1]
            if test $skip = 1
                set skip 0
                continue
            end
            switch $word
                case '-*=*'
                case '-*'
                    set -l type (printf '%s\n' $options | awk -v o=$word '$1 == o { print $2 }')
                    test -n "$type"; and set skip 1
                case '*'
                    set given $word
            end
        end
        set -l previous $words[-1]
        if string match -q -- '-*' $previous
            set -l type (printf '%s\n' $options | awk -v o=$previous '$1 == o { print $2 }')
            switch "$type"
                case ''
                    # a flag: what follows is another word
                case DIR
                    __fish_complete_directories $current
                    return
                case 'FILE*'
                    __fish_complete_path $current
                    return
                case LETTERS
                    # codes: the word so far and one more of those the default holds
                    set -l default (printf '%s\n' $help | awk -v o=$previous '/^  -/ { n = split($1, names, ","); for (i = 1; i <= n; i++) if (names[i] == o && match($0, /\(default: [^)]*\)/)) print substr($0, RSTART + 10, RLENGTH - 11) }')
                    for letter in (string split '' -- $default)
                        string match -qi -- "*$letter*" $current; or echo $current$letter
                    end
                    return
                case '*'
                    # one code of a range (G-N)
                    if string match -qr '^[A-Z]-[A-Z]$' -- $type
                        set -l all (string split '' ABCDEFGHIJKLMNOPQRSTUVWXYZ)
                        set -l from (contains -i -- (string sub -l 1 $type) $all)
                        set -l to (contains -i -- (string sub -s 3 $type) $all)
                        printf '%s\n' $all[$from..$to]
                        return
                    end
                    # a date, a number, a text, a symbol or a size: nothing to offer
                    string match -qr '[A-Z]' -- $type; and return
                    string split '|' -- $type
                    return
            end
        end
    end
    if test -n "$positional"; and test -z "$given"; and not string match -q -- '-*' $current
        printf '%s\n' $positional
        return
    end
    # A file given as a word of its own (import's CSV).
    if test -z "$given"; and not string match -q -- '-*' $current
        if printf '%s\n' $help | awk '/^Positionals:/ { inside = 1; next } inside && NF == 0 { inside = 0 } inside && $2 ~ /^FILE/ { found = 1 } END { exit !found }'
            __fish_complete_path $current
            return
        end
    end
    printf '%s\n' $options | awk '{ print $1 }'
end

complete -c rpt1 -f -a '(__rpt1_candidates)'
