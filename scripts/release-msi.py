#!/usr/bin/env python3
"""Builds the Windows installer from res/rowmirror.wxs with wixl.

usage: release-msi.py MSI VERSION BITS STAGE ICON HOMEPAGE

STAGE holds rowmirror.exe, README.txt and LICENSE.txt; ICON is the program's
.ico; BITS is 32 or 64. The same inputs give the same bytes: wixl stamps the
package with a random package code and the time of the build, so both are
written again here. The times become SOURCE_DATE_EPOCH, and the package code
is derived from the package's own bytes, as it must change whenever they do.
The cabinet inside dates its files by their times: SOURCE_DATE_EPOCH too.
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid

import olefile

# Every product code and package code of this program is derived in this
# namespace; changing it would make every past release look unrelated.
NAMESPACE = uuid.UUID("5E0A4D1B-7C43-4F1E-9B8A-2D6C0F3E8A17")
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "rowmirror.wxs")

# The summary information property set: its revision number (the package
# code, a string) and the times it was created and last saved.
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
WINDOWS_EPOCH_OFFSET = 11644473600


def braced(code):
    return "{" + str(code).upper() + "}"


def restamp(path, package_code, epoch):
    """Rewrites the package code and both times in place; sizes stay."""
    with olefile.OleFileIO(path, write_mode=True) as msi:
        data = bytearray(msi.openstream("\x05SummaryInformation").read())
        (section_at,) = struct.unpack_from("<I", data, 44)
        (count,) = struct.unpack_from("<I", data, section_at + 4)
        seen = set()
        for entry in range(count):
            pid, offset = struct.unpack_from("<II", data, section_at + 8 + 8 * entry)
            at = section_at + offset
            (kind,) = struct.unpack_from("<I", data, at)
            if pid == PID_REVNUMBER and kind == VT_LPSTR:
                (length,) = struct.unpack_from("<I", data, at + 4)
                text = braced(package_code).encode("ascii") + b"\0"
                if len(text) != length:
                    sys.exit(f"release-msi.py: the package code takes {length} bytes, not {len(text)}")
                data[at + 8:at + 8 + length] = text
            elif pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM) and kind == VT_FILETIME:
                struct.pack_into("<Q", data, at + 4, (epoch + WINDOWS_EPOCH_OFFSET) * 10_000_000)
            else:
                continue
            seen.add(pid)
        if seen != {PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM}:
            sys.exit("release-msi.py: wixl wrote no package code or times where they were expected")
        msi.write_stream("\x05SummaryInformation", bytes(data))


def main(argv):
    if len(argv) != 7 or argv[3] not in ("32", "64"):
        sys.exit(__doc__.strip())
    msi, version, bits, stage, icon, homepage = argv[1:]
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))
    product_code = uuid.uuid5(NAMESPACE, f"rowmirror {version} win{bits}")
    with tempfile.TemporaryDirectory() as work:
        # wixl finds sources by relative names only.
        os.mkdir(os.path.join(work, "stage"))
        for name in ("rowmirror.exe", "README.txt", "LICENSE.txt"):
            staged = os.path.join(work, "stage", name)
            shutil.copyfile(os.path.join(stage, name), staged)
            os.utime(staged, (epoch, epoch))
        shutil.copyfile(icon, os.path.join(work, "rowmirror.ico"))
        built = os.path.join(work, "rowmirror.msi")
        variables = {
            "Version": version, "Bits": bits, "ProductCode": braced(product_code),
            "StageDir": "stage", "IconFile": "rowmirror.ico", "Homepage": homepage,
        }
        command = ["wixl", "-a", "x64" if bits == "64" else "x86", "-o", built]
        for name, value in variables.items():
            command += ["-D", f"{name}={value}"]
        subprocess.run(command + [os.path.abspath(SOURCE)], cwd=work, check=True)
        restamp(built, uuid.UUID(int=0), epoch)
        with open(built, "rb") as data:
            digest = hashlib.sha256(data.read()).hexdigest()
        restamp(built, uuid.uuid5(NAMESPACE, digest), epoch)
        shutil.copyfile(built, msi)


if __name__ == "__main__":
    main(sys.argv)
