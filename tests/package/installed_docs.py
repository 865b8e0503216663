#!/usr/bin/env python3
"""The installed documentation stands on its own: every link of every installed Markdown page
leads to a file that was installed too.

    installed_docs.py BUILD_DIR

Installs the sentolar and intro components to a scratch prefix and follows each relative link
and picture of the pages under share/doc/ (a #fragment is dropped; web and mail links are not
followed). The sysop's guide must be among them.
"""
import os
import re
import subprocess
import sys
import tempfile

LINK = re.compile(r"\]\(([^)\s]+)\)")


def main():
    build = os.path.abspath(sys.argv[1])
    broken = []
    with tempfile.TemporaryDirectory() as prefix:
        for component in ("sentolar", "intro"):
            subprocess.run(["cmake", "--install", build, "--prefix", prefix, "--component", component],
                           check=True, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        docs = os.path.join(prefix, "share/doc")
        pages = [os.path.join(top, name) for top, _, names in os.walk(docs)
                 for name in names if name.endswith(".md")]
        if not os.path.exists(os.path.join(docs, "sentolar/guide.md")):
            print("FAIL: the sysop's guide is not installed")
            return 1
        for page in sorted(pages):
            with open(page, encoding="utf-8") as f:
                text = f.read()
            for target in LINK.findall(text):
                if re.match(r"[a-z]+:", target) or target.startswith("#"):
                    continue
                path = os.path.normpath(os.path.join(os.path.dirname(page), target.split("#")[0]))
                if not os.path.exists(path):
                    broken.append("%s: %s" % (os.path.relpath(page, docs), target))
        print("%d installed pages" % len(pages))
    for line in broken:
        print("FAIL: broken link " + line)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
