#!/usr/bin/env python3
"""Packs files into a zip that is the same bytes on every build of a commit.

usage: release-zip.py ZIP DIR NAME...

Members go in sorted by name, each dated SOURCE_DATE_EPOCH (UTC), with a
fixed mode (executables 755, others 644) and no extra fields.
"""
import os
import sys
import time
import zipfile


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__.strip())
    archive, folder, names = argv[1], argv[2], sorted(argv[3:])
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))
    # A zip date cannot be before 1980.
    date = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(archive, "w") as out:
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as data:
                content = data.read()
            member = zipfile.ZipInfo(name, date_time=date)
            member.create_system = 3  # Unix, so the modes below are read
            mode = 0o755 if name.endswith(".exe") else 0o644
            member.external_attr = (0o100000 | mode) << 16
            member.compress_type = zipfile.ZIP_DEFLATED
            out.writestr(member, content, compresslevel=9)


if __name__ == "__main__":
    main(sys.argv)
