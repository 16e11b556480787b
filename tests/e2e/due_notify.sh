#!/usr/bin/env bash
# `rpt1 due --notify`: one POST a run when something is OVERDUE or DUE, to a
# server on 127.0.0.1 that the test starts: ntfy's form (the text, Title,
# Priority, Tags), the JSON, the token from the environment or the owner's
# file and only where it may go, a refused request, a server that does not
# answer in time, a certificate nobody vouches for, and no server at all:
# each failure one line and status 3, the list printed all the same. Only
# these runs load libcurl.
source "$(dirname "$0")/lib.sh"
mkdir -p "$WORK/ford"
cp "$DEMO"/VEHICLE.CTL "$DEMO"/FORD.GAS "$DEMO"/FORD.MNT "$WORK/ford/"
# VAN: G every 2 months from 05-01-26, so DUE on 06-15-26 and ok on 05-10-26.
"$RPT1" new -C "$WORK/van" --name VAN --date 2026-01-01 --odometer 1000 >/dev/null || fail "new"
"$RPT1" add gas -C "$WORK/van" --date 2026-06-01 --odometer 6000 --gallons 10 --cost 30 >/dev/null || fail "add gas"
"$RPT1" add maint -C "$WORK/van" --date 2026-05-01 --odometer 5000 --code G --cost 40 --description OIL >/dev/null ||
    fail "add maint"
printf '[due]\nG = { months = 2 }\n' > "$WORK/van/rpt1.toml"

/usr/bin/python3 "$(dirname "$0")/notify_server.py" "$WORK/port" "$WORK/posts" &
server=$!
trap 'kill $server 2>/dev/null; cleanup' EXIT
for ((i = 0; i < 100; i++)); do [ -s "$WORK/port" ] && break; sleep 0.05; done
[ -s "$WORK/port" ] || fail "the server did not start"
URL="http://127.0.0.1:$(cat "$WORK/port")"

# run ARGS... : rpt1 due with ARGS, its output in $WORK/out and $WORK/err, the
# server's log emptied first; $status its status.
run() {
    : > "$WORK/posts"
    "$RPT1" due "$@" > "$WORK/out" 2> "$WORK/err"
    status=$?
}
posts() { wc -l < "$WORK/posts"; }
# post EXPR : a Python expression of the one request logged (p: path, h: headers, b: body).
post() {
    /usr/bin/python3 - "$WORK/posts" "$1" <<'PY'
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
assert len(lines) == 1, f"{len(lines)} requests"
r = json.loads(lines[0])
p, h, b = r["path"], {k.lower(): v for k, v in r["headers"].items()}, r["body"]
if not eval(sys.argv[2]):
    sys.exit(f"not {sys.argv[2]}: path {p}, headers {h}, body {b!r}")
PY
}

# ntfy's form: something OVERDUE is high, with the list's lines as the text.
run -C "$WORK/ford" --on 2027-01-10 --quiet --notify "$URL/rpt1-topic"
[ $status = 1 ] || fail "status $status: $(cat "$WORK/err")"
[ -s "$WORK/err" ] && fail "a line on standard error: $(cat "$WORK/err")"
[ "$(cat "$WORK/out")" = "$("$RPT1" due -C "$WORK/ford" --on 2027-01-10 --quiet)" ] || fail "the list is not printed as without --notify"
post 'p == "/rpt1-topic" and h["title"] == "FORD: 3 overdue, 1 due" and h["priority"] == "high"' || fail "ntfy headers"
post 'h["tags"] == "warning,wrench" and h["content-type"] == "text/plain; charset=utf-8" and "authorization" not in h' ||
    fail "ntfy headers"
post 'b.splitlines()[0] == "FORD: OIL & LUBE (G) OVERDUE, due 2026-10-09 at 59,461 miles: 93 days ago, 2,576 miles over"' ||
    fail "the text"
post 'b.splitlines()[-1] == "FORD: TUNE-UP (J) DUE 2027-02-09 at 62,869 miles: in 30 days, 832 miles to go" and len(b.splitlines()) == 4' ||
    fail "the text"
# Only DUE: the default priority; nothing due: no request, status 0.
run -C "$WORK/van" --on 2026-06-15 --notify "$URL/t"
[ $status = 1 ] && post 'h["priority"] == "default" and h["tags"] == "wrench" and h["title"] == "VAN: 1 due"' ||
    fail "DUE alone: status $status"
run -C "$WORK/van" --on 2026-05-10 --notify "$URL/t"
[ $status = 0 ] && [ "$(posts)" = 0 ] || fail "nothing due: status $status, $(posts) requests"
# Several vehicles: one request for all of them.
run -C "$WORK/ford" "$WORK/van" --on 2026-12-01 --quiet --notify "$URL/t"
[ $status = 1 ] && post 'h["title"] == "FORD, VAN: 4 overdue" and b.splitlines()[-1].startswith("VAN: ")' ||
    fail "two vehicles: status $status, $(posts) requests"

# The JSON, in the units shown.
run -C "$WORK/ford" --on 2027-01-10 --notify "$URL/hook" --notify-format json --units metric
[ $status = 1 ] || fail "json: status $status"
post 'h["content-type"] == "application/json"' || fail "json content type"
post '(lambda d: d["on"] == "2027-01-10" and d["unit"] == "km" and len(d["items"]) == 4 and d["items"][0] == {
    "vehicle": "FORD", "code": "G", "description": "OIL & LUBE", "state": "OVERDUE", "last_date": "2026-07-04",
    "last_odometer": 87646, "due_date": "2026-10-09", "due_odometer": 95693, "distance_left": -4146,
    "days_left": -93} and d["items"][-1]["state"] == "DUE" and d["title"] == "FORD: 3 overdue, 1 due"
    and d["message"].count("\n") == 4)(__import__("json").loads(b))' || fail "the JSON"

# The URL and token from the environment, and from the owner's file.
RPT1_NOTIFY_URL="$URL/from-env" RPT1_NOTIFY_TOKEN=tk_env run -C "$WORK/van" --on 2026-06-15 --notify
[ $status = 1 ] && post 'p == "/from-env" and h["authorization"] == "Bearer tk_env"' || fail "the environment: $status"
printf 'url = "%s/from-file"\ntoken = "tk_file"\n' "$URL" > "$WORK/notify.toml"
chmod 600 "$WORK/notify.toml"
RPT1_NOTIFY_TOKEN=tk_env run -C "$WORK/van" --on 2026-06-15 --notify-file "$WORK/notify.toml"
[ $status = 1 ] && post 'p == "/from-file" and h["authorization"] == "Bearer tk_file"' || fail "the file: $status"
run -C "$WORK/van" --on 2026-06-15 --notify "$URL/given" --notify-file "$WORK/notify.toml"
[ $status = 1 ] && post 'p == "/given" and h["authorization"] == "Bearer tk_file"' || fail "the URL given over the file's"
# A file others may read, or with another key, is refused before anything is read.
chmod 640 "$WORK/notify.toml"
run -C "$WORK/van" --on 2026-06-15 --notify-file "$WORK/notify.toml"
[ $status = 2 ] && [ "$(posts)" = 0 ] && [ ! -s "$WORK/out" ] &&
    [ "$(cat "$WORK/err")" = "rpt1: $WORK/notify.toml: others may read or change it; it holds the notice's secrets (chmod 600 it)" ] ||
    fail "a file others read: $status, $(cat "$WORK/err")"
printf 'url = "%s/x"\npassword = "x"\n' "$URL" > "$WORK/notify.toml"
chmod 600 "$WORK/notify.toml"
run -C "$WORK/van" --on 2026-06-15 --notify-file "$WORK/notify.toml"
[ $status = 2 ] && [ "$(cat "$WORK/err")" = "rpt1: $WORK/notify.toml line 2: unknown key password (url and token)" ] ||
    fail "an unknown key: $status, $(cat "$WORK/err")"
env -u RPT1_NOTIFY_URL "$RPT1" due -C "$WORK/van" --notify > /dev/null 2> "$WORK/err"
[ $? = 2 ] && grep -q "^rpt1: --notify: no URL" "$WORK/err" || fail "no URL: $(cat "$WORK/err")"

# A token goes only over HTTPS or to 127.0.0.1: refused on every run, whether or
# not something is due, in one line and status 3, the list printed.
for url in "http://localhost:$(cat "$WORK/port")/t" "http://127.0.0.2:$(cat "$WORK/port")/t" "http://user:secret@example.invalid/t"; do
    for on in 2026-06-15 2026-05-10; do
        RPT1_NOTIFY_TOKEN=tk run -C "$WORK/van" --on $on --notify "$url"
        [ $status = 3 ] && [ "$(posts)" = 0 ] && [ "$(wc -l < "$WORK/err")" = 1 ] && [ -s "$WORK/out" ] &&
            grep -q "^rpt1: the notice was not sent: a token goes only over https: or to http://127.0.0.1, not to http://" "$WORK/err" ||
            fail "a token to $url on $on: status $status, $(cat "$WORK/err")"
    done
done
grep -q secret "$WORK/err" && fail "the password is shown: $(cat "$WORK/err")"
run -C "$WORK/van" --on 2026-06-15 --notify "ftp://127.0.0.1/t"
[ $status = 3 ] && [ "$(cat "$WORK/err")" = "rpt1: the notice was not sent: the URL is ftp:, not http: or https:" ] ||
    fail "ftp: $status, $(cat "$WORK/err")"

# A refused request, a server that does not answer, and none at all: one
# line naming the server but not the path (the topic is the secret), status 3
# whatever is due, the list printed.
run -C "$WORK/ford" --on 2027-01-10 --quiet --notify "$URL/refuse-secret-topic"
[ $status = 3 ] && [ "$(cat "$WORK/err")" = "rpt1: the notice was not sent: $URL answered 403 Forbidden" ] &&
    [ "$(posts)" = 1 ] && [ "$(wc -l < "$WORK/out")" = 4 ] || fail "refused: $status, $(cat "$WORK/err")"
started=$(date +%s)
run -C "$WORK/ford" --on 2027-01-10 --quiet --notify "$URL/slow-secret-topic"
took=$(( $(date +%s) - started ))
[ $status = 3 ] && [ "$(posts)" = 1 ] && [ "$(wc -l < "$WORK/err")" = 1 ] && [ "$(wc -l < "$WORK/out")" = 4 ] &&
    grep -q "^rpt1: the notice was not sent: $URL: .*timed out" "$WORK/err" || fail "no answer: $status, $(cat "$WORK/err")"
(( took >= 4 && took <= 15 )) || fail "the timeout took $took s"
grep -q secret "$WORK/err" && fail "the path is shown: $(cat "$WORK/err")"

# HTTPS is verified: a server whose certificate nobody vouches for is refused
# before a byte of the notice, or its token, goes to it.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$WORK/key.pem" -out "$WORK/cert.pem" 2>/dev/null || fail "openssl"
/usr/bin/python3 "$(dirname "$0")/notify_server.py" "$WORK/tls-port" "$WORK/posts" "$WORK/cert.pem" "$WORK/key.pem" &
tls=$!
trap 'kill $server $tls 2>/dev/null; cleanup' EXIT
for ((i = 0; i < 100; i++)); do [ -s "$WORK/tls-port" ] && break; sleep 0.05; done
RPT1_NOTIFY_TOKEN=tk run -C "$WORK/van" --on 2026-06-15 --notify "https://127.0.0.1:$(cat "$WORK/tls-port")/t"
[ $status = 3 ] && [ "$(posts)" = 0 ] && grep -q "^rpt1: the notice was not sent: https://127.0.0.1:[0-9]*: SSL certificate problem" "$WORK/err" ||
    fail "a certificate nobody vouches for: $status, $(cat "$WORK/err")"
kill $tls
kill $server
wait $server 2>/dev/null
run -C "$WORK/ford" --on 2027-01-10 --notify "$URL/t" --format csv
[ $status = 3 ] && [[ $(cat "$WORK/err") == "rpt1: the notice was not sent: $URL: "*"onnect"* ]] &&
    head -1 "$WORK/out" | grep -q "^Vehicle,Code" || fail "no server: $status, $(cat "$WORK/err")"

# libcurl is the notice module's alone: the binary links none of it, and a
# copy without the module lists what is due, refusing only the notice.
ldd "$RPT1" | grep -q curl && fail "rpt1 links libcurl"
ldd "$(dirname "$RPT1")/lib/rpt1/modules/notify.so" | grep -q libcurl || fail "the module links no libcurl"
mkdir -p "$WORK/copy/bin"
cp "$RPT1" "$WORK/copy/bin/rpt1"
"$WORK/copy/bin/rpt1" due -C "$WORK/van" --on 2026-06-15 > "$WORK/out" 2>&1
[ $? = 1 ] || fail "due without the module: $(cat "$WORK/out")"
"$WORK/copy/bin/rpt1" due -C "$WORK/van" --on 2026-06-15 --quiet --notify "$URL/t" > "$WORK/out" 2> "$WORK/err"
[ $? = 3 ] && [ "$(cat "$WORK/err")" = "rpt1: the notice was not sent: the notify module $WORK/copy/lib/rpt1/modules/notify.so is missing" ] &&
    [ -s "$WORK/out" ] || fail "without the module: $(cat "$WORK/err")"
echo "due notify: ok"
