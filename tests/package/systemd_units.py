#!/usr/bin/env python3
"""The systemd units as a sysop gets them: installed to a scratch prefix, then checked.

    systemd_units.py BUILD_DIR

ExecStart names the installed sentolar; systemd-analyze verify finds nothing wrong with an
instance of the service and of the timer; systemd-analyze security scores the service's
sandbox at 2.0 or below (SAFE). Skipped (77) without systemd-analyze.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
MOST_EXPOSURE = "2.0"


def main():
    if shutil.which("systemd-analyze") is None:
        print("skipped: no systemd-analyze")
        return SKIP
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        prefix = os.path.join(scratch, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix, "--component", "sentolar"],
                       check=True, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        units = os.path.join(prefix, "lib/systemd/system")
        # One board, /srv/bbs: the instance name systemd-escape --path gives it.
        board = {}
        for unit in ("service", "timer"):
            board[unit] = os.path.join(scratch, "sentolar@srv-bbs." + unit)
            shutil.copy(os.path.join(units, "sentolar@." + unit), board[unit])
        with open(board["service"]) as f:
            exec_start = re.findall(r"^ExecStart=(.*)$", f.read(), re.M)
        if exec_start != [os.path.join(prefix, "bin/sentolar")]:
            print("FAIL: ExecStart %r, not the installed program" % exec_start)
            return 1
        verified = subprocess.run(["systemd-analyze", "verify", "--man=no", board["service"], board["timer"]],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        if verified.returncode != 0 or verified.stdout.strip():
            print("FAIL: systemd-analyze verify:\n" + verified.stdout.decode())
            return 1
        scored = subprocess.run(["systemd-analyze", "security", "--offline=true",
                                 "--threshold=" + MOST_EXPOSURE.replace(".", ""), board["service"]],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        summary = scored.stdout.decode().strip().splitlines()[-1:]
        print(summary[0] if summary else "(no summary)")
        if scored.returncode != 0:
            print("FAIL: exposure above %s:\n%s" % (MOST_EXPOSURE, scored.stdout.decode()))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
