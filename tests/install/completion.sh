#!/usr/bin/env bash
# The bash completion, sourced and asked as bash asks it: COMP_WORDS in, COMPREPLY out.
set -u
SOURCE=${SOURCE:?the source folder}
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -r /usr/share/bash-completion/bash_completion ] && source /usr/share/bash-completion/bash_completion
source "$SOURCE/completion/rpt1.bash"
export PATH="$BUILD:$PATH"  # the rpt1 whose help pages the completion reads
cd "$(mktemp -d /tmp/rpt1-completion-XXXXXX)" && mkdir ford notes && touch ford.csv

source "$SOURCE/tests/install/complete_words.sh"
check() {
    local expected=$1
    shift
    local got
    got=$(complete_words "$@")
    [ "$got" = "$expected" ] || fail "rpt1 $*: \"$got\", not \"$expected\""
}
check "remove report" re
check "gas" report ga
check "--loans" report maint --lo
check "all not only" report maint --loans ""
check "dos pdf text" report gas --format ""
check "a4 letter" report maint --paper ""
check "ford notes" report gas -C ""
check "ford ford.csv" export gas -o for
check "--literal-text" export maint --lit
check "export" ex
check "summary" su
check "costs" chart co
check "--size" chart costs --si
check "--paper" history --pa
check "chart check" ch
check "--units" summary --un
check "metric uk us" summary --units ""
check "month year" summary --by ""
check "csv text" summary --format ""
check "--gallons" add gas --ga
check "acar auto drivvo fuelio fuelly lubelogger rpt1 spritmonitor" import maint --source ""
check "--record" remove maint --rec
check "open paid" add maint --loan ""
check "csv text" check --format ""
# A kind after options, their values passed over: every kind the table of charts holds.
kinds=$(rpt1 chart --help | sed -n 's/^ *kind \([a-z|]*\) REQUIRED$/\1/p' | tr '|' '\n' | sort | tr '\n' ' ' | sed 's/ $//')
[ "$(wc -w <<<"$kinds")" -ge 4 ] || fail "the chart help names no kinds: $kinds"
check "$kinds" chart -o x.png ""
check "$kinds" chart -C ford --size 600x400 ""
check "--size" chart -o x.png --si
check "--units" chart --from=01-01-25 economy --un
check "--paper" report gas --printer --pap  # a flag takes no value
check "" report gas --from ""
check "" report -C ""  # options go after the kind
check "due" du
check "csv ics pdf text" due --format ""
check "json ntfy" due --notify-format ""
check "ford notes" summary -C ford ""  # several folders
check "ford ford.csv" import gas -C ford for  # one folder: the CSV follows
# Every subcommand, kind and option the help pages list, since the completion reads them.
section() { awk -v title="$1:" '$0 == title { inside = 1; next } inside && NF == 0 { inside = 0 } inside { print $1 }'; }
for command in $(rpt1 --help | section Subcommands); do
    [[ " $(complete_words "") " == *" $command "* ]] || fail "rpt1 does not complete $command"
    for kind in $(rpt1 "$command" --help | section Subcommands); do
        [[ " $(complete_words "$command" "") " == *" $kind "* ]] || fail "rpt1 $command does not complete $kind"
        for option in $(rpt1 "$command" "$kind" --help | grep -o '^  --[-a-z]*'); do
            [ "$(complete_words "$command" "$kind" "$option")" = "$option" ] || [[ " $(complete_words "$command" "$kind" "$option") " == *" $option "* ]] ||
                fail "rpt1 $command $kind does not complete $option"
        done
    done
done


# The fish completion, asked as fish asks it.
if command -v fish >/dev/null; then
    fish_words() { fish -c "source '$SOURCE/completion/rpt1.fish'; complete -C '$1'" | cut -f1 | sort | tr '\n' ' ' | sed 's/ $//'; }
    for case in "rpt1 re|remove report" "rpt1 report ga|gas" "rpt1 report maint --lo|--loans" \
                "rpt1 report maint --loans |all not only" "rpt1 chart co|costs" "rpt1 summary --units |metric uk us" \
                "rpt1 export gas --lit|--literal-text" "rpt1 history --pa|--paper" \
                "rpt1 chart -o x.png |$kinds" \
                "rpt1 chart -C ford --size 600x400 e|economy" "rpt1 report gas --printer --pap|--paper" \
                "rpt1 report gas --from |"; do
        got=$(fish_words "${case%%|*}")
        [ "$got" = "${case#*|}" ] || fail "fish: ${case%%|*}: \"$got\", not \"${case#*|}\""
    done
    echo "fish completion: ok"
fi
echo "completion: ok"
