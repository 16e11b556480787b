#!/usr/bin/env bash
# The completions of values that come from a list: a code of a range (--code
# G-N, --paid A-F), codes as letters (--maint GH...), and import's CSV, a file
# given as a word of its own; in bash and in fish.
set -u
SOURCE=${SOURCE:?the source folder}
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -r /usr/share/bash-completion/bash_completion ] && source /usr/share/bash-completion/bash_completion
source "$SOURCE/completion/rpt1.bash"
export PATH="$BUILD:$PATH"  # the rpt1 whose help pages the completion reads
cd "$(mktemp -d /tmp/rpt1-completion-XXXXXX)" && mkdir ford && touch fuel.csv

source "$SOURCE/tests/install/complete_words.sh"
fish_words() { fish -c "source '$SOURCE/completion/rpt1.fish'; complete -C '$1'" | cut -f1 | sed 's|/$||' | sort | tr '\n' ' ' | sed 's/ $//'; }

# "WORDS|EXPECTED", the last word the one completed.
cases=(
    "add maint --code |G H I J K L M N"
    "add maint --date 11-30-26 --code |G H I J K L M N"
    "add gas --paid |A B C D E F"
    "report maint --maint |G H I J K L M N"
    "report maint --maint GH|GHI GHJ GHK GHL GHM GHN"
    "report gas --paid ac|acB acD acE acF"
    "import gas |ford fuel.csv"
    "import maint --source fuelly fu|fuel.csv"
    "import gas fuel.csv --sk|--skip-bad"
)
for case in "${cases[@]}"; do
    words=${case%%|*}
    expected=${case#*|}
    read -ra split <<< "$words"
    [[ $words == *" " ]] && split+=("")
    got=$(complete_words "${split[@]}")
    [ "$got" = "$expected" ] || fail "bash: rpt1 $words: \"$got\", not \"$expected\""
    if command -v fish >/dev/null; then
        got=$(fish_words "rpt1 $words")
        [ "$got" = "$expected" ] || fail "fish: rpt1 $words: \"$got\", not \"$expected\""
    fi
done
echo "completion of values: ok"
