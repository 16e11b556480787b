# fish completion for rpt1: the subcommands, their options and the values of
# the options that take a fixed set.
# The words before the cursor that are no option nor an option's value.
function __rpt1_words
    set -l skip 0
    for word in (commandline -opc)
        if test $skip = 1
            set skip 0
            continue
        end
        switch $word
            case '--*=*'
            case -C --folder -o --output --from --to --page-length --paid --maint --loans --format --paper --by --units --currency --size
                set skip 1
            case '-*'
            case '*'
                echo $word
        end
    end
end
function __rpt1_at -a command kind
    set -l words (__rpt1_words)
    test (count $words) -ge 2; and test "$words[2]" = "$command"; or return 1
    test -z "$kind"; and return 0
    test (count $words) -ge 3; and test "$words[3]" = "$kind"
end
function __rpt1_needs_kind -a command
    set -l words (__rpt1_words)
    test (count $words) -eq 2; and test "$words[2]" = "$command"
end

complete -c rpt1 -f
complete -c rpt1 -n 'test (count (__rpt1_words)) -eq 1' -a 'report export summary chart history' -d 'subcommand'
complete -c rpt1 -n 'test (count (__rpt1_words)) -eq 1' -l version -d 'the version'
complete -c rpt1 -s h -l help -d 'the help of rpt1 or a subcommand'
complete -c rpt1 -n '__rpt1_needs_kind report; or __rpt1_needs_kind export' -a 'gas maint'
complete -c rpt1 -n '__rpt1_needs_kind chart' -a 'economy costs price distance'
complete -c rpt1 -n 'not test (count (__rpt1_words)) -eq 1' -s C -l folder -r -a '(__fish_complete_directories)' -d "the vehicle's folder"
complete -c rpt1 -n 'not test (count (__rpt1_words)) -eq 1' -s o -l output -r -F -d 'the file to write'
complete -c rpt1 -n '__rpt1_at report; or __rpt1_at summary; or __rpt1_at chart; or __rpt1_at history' -l from -x -d 'MM-DD-YY'
complete -c rpt1 -n '__rpt1_at report; or __rpt1_at summary; or __rpt1_at chart; or __rpt1_at history' -l to -x -d 'MM-DD-YY'
complete -c rpt1 -n '__rpt1_at report' -l page-length -x -d 'lines a page, 22 to 999'
complete -c rpt1 -n '__rpt1_at report' -l paid -x -d 'paid codes A-F'
complete -c rpt1 -n '__rpt1_at report maint' -l maint -x -d 'maintenance codes G-N'
complete -c rpt1 -n '__rpt1_at report maint' -l loans -x -a 'all only not'
complete -c rpt1 -n '__rpt1_at report' -l format -x -a 'dos text pdf'
complete -c rpt1 -n '__rpt1_at summary' -l format -x -a 'text csv'
complete -c rpt1 -n '__rpt1_at report; or __rpt1_at history' -l paper -x -a 'letter a4'
complete -c rpt1 -n '__rpt1_at report' -l printer -d 'one job through lp'
complete -c rpt1 -n '__rpt1_at export' -l literal-text -d 'every text exactly as stored'
complete -c rpt1 -n '__rpt1_at summary; or __rpt1_at chart' -l by -x -a 'year month'
complete -c rpt1 -n '__rpt1_at summary; or __rpt1_at chart; or __rpt1_at history' -l units -x -a 'us uk metric'
complete -c rpt1 -n '__rpt1_at summary; or __rpt1_at chart; or __rpt1_at history' -l currency -x -d 'the money symbol'
complete -c rpt1 -n '__rpt1_at chart' -l size -x -d 'WxH'
