"""The host PC's folders include one another one way only: each stands on the folders below it.

    python3 include_layers.py ROOT           checks the rule, exit 1 with the includes that break it
    python3 include_layers.py ROOT --graph   prints every folder-to-folder include, with counts
"""
import collections
import os
import re
import sys

# Lower first; a folder may include only folders of a lower layer (and itself).
LAYERS = [
    ["board"],                     # memory, bus, ports, the wiring between the blocks
    ["vga", "text_screen"],        # the VGA with its frame sink; the text screen
    ["keyboard", "capture", "dos"],
    ["presenters"],                # the frame sinks and key sources
    ["door"],                      # the door for remote callers: a sink built on the presenters' cells
    ["machine"],                   # the machine put together, the session chosen
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#include "platform/host_pc/([a-z_]+)/')


def edges(root):
    host = os.path.join(root, "platform", "host_pc")
    found = []
    for folder in sorted(os.listdir(host)):
        path = os.path.join(host, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            with open(os.path.join(path, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if match and match.group(1) != folder:
                        found.append((folder, match.group(1), f"platform/host_pc/{folder}/{name}:{number}"))
    return found


def main():
    root = sys.argv[1]
    found = edges(root)
    if "--graph" in sys.argv:
        for (a, b), n in sorted(collections.Counter((a, b) for a, b, _ in found).items()):
            print(f"{n:4d} {a} -> {b}")
        return 0
    folders = {a for a, _, _ in found} | {b for _, b, _ in found}
    unknown = sorted(folders - RANK.keys())
    broken = [(a, b, where) for a, b, where in found
              if a in RANK and b in RANK and RANK[b] >= RANK[a]]
    for folder in unknown:
        print(f"{folder}/: a folder without a layer in {__file__}")
    for a, b, where in broken:
        print(f"{where}: {a}/ includes {b}/, which does not lie below it")
    return 1 if unknown or broken else 0


if __name__ == "__main__":
    sys.exit(main())
