#!/usr/bin/env bash
# Object texts that are not clean GBK through zd740 info --json and create:
# old project files carry bytes no GBK character uses and texts that end in
# half a Chinese character. JSON shows them as {"Hex": "..."} and create
# writes them back, so the file comes back byte for byte.
#   zd740_json_texts.sh ZD740
set -u
tool=$1
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# Placeholders of the right lengths, replaced in the file below: a static
# text, a state text caption (also the state text's own text) and a
# register's unit text.
cat > texts.json <<'JSON'
{"Screens": [{"Objects": [
    {"TypeCode": 413, "X": 0, "Y": 0, "Text": "QQQQQQ", "ObjectId": "t"},
    {"TypeCode": 414, "X": 0, "Y": 20, "States": [{"ValueText": "1", "Caption": "WWWWW"}], "ObjectId": "s"},
    {"TypeCode": 415, "X": 60, "Y": 20, "HasUnits": true, "UnitTexts": ["m", "VVV", "h"], "ObjectId": "r"}]}]}
JSON
check "create writes the placeholder project" '"$tool" create texts.json -o texts.lzd'
# file, the text as stored, the bytes in its place (same length), at every place
patch_text() {
    local at
    for at in $(LC_ALL=C grep -obUa "$2" "$1" | cut -d: -f1); do
        printf "$3" | dd of="$1" bs=1 seek="$at" conv=notrunc status=none
    done
}
patch_text texts.lzd QQQQQQ '\x41\xff\x80\xb0\x20\x42' # bytes no GBK character uses
patch_text texts.lzd WWWWW '\xce\xc2\xb6\xc8\xce'      # 温度 and a lead byte at the end
patch_text texts.lzd VVV '\x6b\x67\xb0'                # kg and a lead byte at the end

"$tool" info texts.lzd --json > texts2.json
check "info --json shows the bytes as hex" \
    'tr -d " \n" < texts2.json > compact.json && grep -qF "\"Text\":{\"Hex\":\"41ff80b02042\"}" compact.json &&
     grep -qF "\"Caption\":{\"Hex\":\"cec2b6c8ce\"}" compact.json && grep -qF "{\"Hex\":\"6b67b0\"}" compact.json'
check "info --json has no replacement character" '! grep -q "�" texts2.json'
check "create of info --json gives the same bytes" '"$tool" create texts2.json -o texts2.lzd && cmp texts.lzd texts2.lzd'
exit $fail
