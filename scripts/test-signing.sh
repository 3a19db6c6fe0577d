#!/usr/bin/env bash
# Makes a release signed with throwaway keys, made here and removed after:
# a certificate authority and a code-signing certificate (openssl) in a
# PKCS#12 file, and an OpenPGP key (gpg), each with a password. Checks that
# the Windows programs and installers verify against that authority and
# SHA256SUMS against that key, that one changed byte fails either check,
# that a signed program is the unsigned one plus its signature, and that no
# password reached the release's output or any command line.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: $0 VERSION" >&2; exit 2; }
version=$1
keys=$(mktemp -d)
chmod 700 "$keys"
sampler=""
cleanup() {
    [ -z "$sampler" ] || kill "$sampler" 2>/dev/null || true
    gpgconf --homedir "$keys/gnupg" --kill all 2>/dev/null || true
    rm -rf "$keys"
}
trap cleanup EXIT

echo "== Throwaway keys"
# Readable by this user alone, as keys are kept; the release sets its own umask.
umask 077
sign_password=$(openssl rand -hex 16)
gpg_passphrase=$(openssl rand -hex 16)
printf '%s' "$sign_password" >"$keys/password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$keys/ca.key" -out "$keys/ca.pem" -days 2 \
    -subj "/CN=rowmirror test authority" -addext basicConstraints=critical,CA:TRUE \
    -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$keys/sign.key" -out "$keys/sign.csr" \
    -subj "/CN=rowmirror test signer" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$keys/ext"
openssl x509 -req -in "$keys/sign.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" -CAcreateserial -days 1 \
    -extfile "$keys/ext" -out "$keys/sign.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$keys/sign.key" -in "$keys/sign.pem" -certfile "$keys/ca.pem" \
    -passout "file:$keys/password" -out "$keys/sign.p12"
rm "$keys/sign.key" "$keys/ca.key" "$keys/password"
export GNUPGHOME=$keys/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --pinentry-mode loopback --passphrase-fd 3 --quick-generate-key \
    "rowmirror test signer <signer@rowmirror.invalid>" ed25519 sign 1d 3< <(printf '%s' "$gpg_passphrase") 2>/dev/null
fingerprint=$(gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')

echo "== The release, signed"
# What runs meanwhile, sampled, so that a password on a command line shows.
(while :; do (cat /proc/[0-9]*/cmdline 2>/dev/null || true) | tr '\0' '\n'; sleep 0.2; done) >"$keys/commands" &
sampler=$!
ROWMIRROR_DIST=$keys/dist ROWMIRROR_SIGN_PKCS12=$keys/sign.p12 ROWMIRROR_SIGN_PASSWORD=$sign_password \
    ROWMIRROR_GPG_KEY=$fingerprint ROWMIRROR_GPG_PASSPHRASE=$gpg_passphrase \
    bash scripts/release.sh >"$keys/release.log" 2>&1 || { cat "$keys/release.log" >&2; exit 1; }
kill "$sampler" 2>/dev/null || true
sampler=""
for secret in "$sign_password" "$gpg_passphrase"; do
    if grep -F "$secret" "$keys/release.log" "$keys/commands" >/dev/null; then
        echo "A password showed in the release's output or on a command line" >&2
        exit 1
    fi
done
grep '^UNSIGNED' "$keys/release.log" && { echo "A signed release says it is unsigned" >&2; exit 1; }
grep -F "carry Authenticode signatures" "$keys/release.log"

dist=$keys/dist
(cd "$dist" && sha256sum --check --quiet SHA256SUMS)
verify() {
    osslsigncode verify -CAfile "$keys/ca.pem" -in "$1" >"$keys/verify.txt" 2>&1
}
flip_byte_at() {
    local file=$1 at=$2 byte
    byte=$(od -An -tu1 -j "$at" -N1 "$file" | tr -d ' ')
    printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
}
signed=()
for name in win32 win64; do
    mkdir -p "$keys/$name"
    unzip -q "$dist/rowmirror-$version-$name.zip" -d "$keys/$name"
    signed+=("$keys/$name/rowmirror.exe" "$dist/rowmirror-$version-$name.msi")
    # A signature only adds to a program: without it, the unsigned bytes.
    osslsigncode remove-signature -in "$keys/$name/rowmirror.exe" -out "$keys/$name/unsigned.exe" >/dev/null
    cmp "$keys/$name/unsigned.exe" "build/$name/rowmirror.exe" ||
        { echo "$name: the signed rowmirror.exe is more than the unsigned one and a signature" >&2; exit 1; }
done
for file in "${signed[@]}"; do
    verify "$file" || { cat "$keys/verify.txt" >&2; echo "$(basename "$file"): the signature does not verify" >&2; exit 1; }
    echo "$(basename "$(dirname "$file")")/$(basename "$file"): $(grep -E '^Signature verification: ' "$keys/verify.txt")"
    # A byte inside what is signed: in a program, its code; in an
    # installer, its cabinet of files.
    changed=$keys/changed
    cp "$file" "$changed"
    if [[ $file == *.msi ]]; then
        at=$(grep -abo MSCF "$changed" | head -n 1 | cut -d: -f1)
        at=$((at + 200))
    else
        at=1100
    fi
    flip_byte_at "$changed" "$at"
    if verify "$changed"; then
        echo "$(basename "$file"): still verifies with byte $at changed" >&2
        exit 1
    fi
    echo "  with byte $at changed: $(grep -E '^Signature verification: ' "$keys/verify.txt")"
done

gpg --batch --verify "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS" 2>"$keys/gpg.txt" ||
    { cat "$keys/gpg.txt" >&2; echo "SHA256SUMS.asc does not verify" >&2; exit 1; }
grep -F 'Good signature' "$keys/gpg.txt"
sed '1s/^./0/' "$dist/SHA256SUMS" >"$keys/SHA256SUMS.changed"
cmp -s "$dist/SHA256SUMS" "$keys/SHA256SUMS.changed" && sed -i '1s/^./1/' "$keys/SHA256SUMS.changed"
if gpg --batch --verify "$dist/SHA256SUMS.asc" "$keys/SHA256SUMS.changed" 2>"$keys/gpg.txt"; then
    echo "SHA256SUMS.asc verifies a changed SHA256SUMS" >&2
    exit 1
fi
echo "  a changed SHA256SUMS: $(grep -F 'BAD signature' "$keys/gpg.txt")"
echo "Signed release: verified, and every changed byte fails"
