#!/usr/bin/env bash
# Known answers for CryptUtilTest, computed with the openssl command line and
# iconv, apart from the code under test. Prints the derived key and IV, then
# one "plain text<TAB>cipher hex" line per case; the test holds the output.
# The passphrase and salt are test values, not the game's settings.
set -euo pipefail
pass='9f2c4e6a8b0d1f3e5a7c9e1b3d5f7a9c'
salt_hex=$(printf '%s' 'salt-for-test' | xxd -p)  # 13 bytes
derived=$(openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt "pass:$pass" -kdfopt "hexsalt:$salt_hex" \
  -kdfopt iter:1000 PBKDF2 | tr -d ':' | tr 'A-F' 'a-f')
key=${derived:0:64}
iv=${derived:64:32}
printf 'key\t%s\niv\t%s\n' "$key" "$iv"
for text in 'abc' '12345678' 'Grüße, 世界 😀'; do
  hex=$(printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE | openssl enc -aes-256-cbc -K "$key" -iv "$iv" |
    xxd -p | tr -d '\n')
  printf '%s\t%s\n' "$text" "$hex"
done
