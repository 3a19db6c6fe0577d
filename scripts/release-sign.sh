# Sourced by release.sh: signs what the release makes, when it is given keys
# (release.sh says which variables). The secrets are taken out of the
# environment at once, so that no program the release runs inherits them,
# and reach the signing tools through a pipe, never on a command line.

take_signing_keys() {
    sign_pkcs12=${ROWMIRROR_SIGN_PKCS12:-}
    sign_password=${ROWMIRROR_SIGN_PASSWORD:-}
    sign_timestamp_url=${ROWMIRROR_SIGN_TIMESTAMP_URL:-}
    gpg_key=${ROWMIRROR_GPG_KEY:-}
    gpg_passphrase=${ROWMIRROR_GPG_PASSPHRASE:-}
    unset ROWMIRROR_SIGN_PASSWORD ROWMIRROR_GPG_PASSPHRASE
    if [ -n "$sign_pkcs12" ]; then
        [ -r "$sign_pkcs12" ] || { echo "ROWMIRROR_SIGN_PKCS12: cannot read $sign_pkcs12" >&2; exit 1; }
        command -v osslsigncode >/dev/null || { echo "osslsigncode is missing" >&2; exit 1; }
    fi
    if [ -n "$gpg_key" ]; then
        gpg --batch --list-secret-keys "$gpg_key" >/dev/null 2>&1 ||
            { echo "ROWMIRROR_GPG_KEY: no secret key $gpg_key in the keyring" >&2; exit 1; }
    fi
}

# Signs a Windows program or installer in place. The signature holds the
# time of signing, so it differs from one run to the next; what it signs
# is the reproducible file. A time stamp from a server, when one is named,
# keeps it valid after the certificate expires.
sign_authenticode() {
    local file=$1
    [ -n "$sign_pkcs12" ] || return 0
    local timestamp=()
    [ -z "$sign_timestamp_url" ] || timestamp=(-ts "$sign_timestamp_url")
    # The description and address that Windows shows in its prompt.
    osslsigncode sign -pkcs12 "$sign_pkcs12" -readpass <(printf '%s' "$sign_password") \
        -h sha256 -n "Row Mirror" -i "$homepage" "${timestamp[@]}" \
        -in "$file" -out "$file.signed" >/dev/null
    mv "$file.signed" "$file"
    echo "Signed $file"
}

sign_checksums() {
    local file=$1
    [ -n "$gpg_key" ] || return 0
    local passphrase=()
    [ -z "$gpg_passphrase" ] || passphrase=(--pinentry-mode loopback --passphrase-fd 3)
    gpg --batch --yes --local-user "$gpg_key" "${passphrase[@]}" --armor --detach-sign \
        --output "$file.asc" "$file" 3< <(printf '%s' "$gpg_passphrase")
    echo "Signed $file: $file.asc"
}

say_how_signed() {
    if [ -n "$sign_pkcs12" ]; then
        echo "The Windows programs and installers carry Authenticode signatures."
    else
        echo "UNSIGNED: the Windows programs and installers carry no Authenticode signature" \
            "(no ROWMIRROR_SIGN_PKCS12); Windows will warn before running them."
    fi
    if [ -n "$gpg_key" ]; then
        echo "SHA256SUMS.asc is the OpenPGP signature of SHA256SUMS."
    else
        echo "UNSIGNED: SHA256SUMS has no OpenPGP signature (no ROWMIRROR_GPG_KEY)."
    fi
}
