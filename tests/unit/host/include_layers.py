"""The host PC's folders include one another one way only: each stands on the folders below it.
Each folder also has a namespace of its own, host::FOLDER, which its files open and no other
folder's: the one exception is host::board, where a block above the board defines its part of
the wiring that board.h declares, and a header may forward-declare another folder's class.
A header nominates no namespace for its includers (no "using namespace").

    python3 include_layers.py ROOT           checks both rules, exit 1 with what breaks them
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
NAMESPACE = re.compile(r'^\s*namespace (host[\w:]*) \{(.*)$')
FORWARD_DECLARATION = re.compile(r'^\s*(class|struct) \w+;\s*$')
USING_NAMESPACE = re.compile(r'^\s*using namespace ')


def host_files(root):
    """(folder, file name, lines) of every file in the folders of platform/host_pc/, in order."""
    host = os.path.join(root, "platform", "host_pc")
    for folder in sorted(os.listdir(host)):
        path = os.path.join(host, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            with open(os.path.join(path, name), encoding="utf-8") as f:
                yield folder, name, f.read().split("\n")


def edges(root):
    found = []
    for folder, name, lines in host_files(root):
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match and match.group(1) != folder:
                found.append((folder, match.group(1), f"platform/host_pc/{folder}/{name}:{number}"))
    return found


def only_forward_declarations(lines, start):
    """True when the namespace block opened on lines[start] holds nothing but `class X;`."""
    for line in lines[start + 1:]:
        if line.strip().startswith("}"):
            return True
        if line.strip() and not FORWARD_DECLARATION.match(line):
            return False
    return False


def foreign_namespaces(root):
    found = []
    for folder, name, lines in host_files(root):
        where = f"platform/host_pc/{folder}/{name}"
        for index, line in enumerate(lines):
            if name.endswith(".h") and USING_NAMESPACE.match(line):
                found.append(f"{where}:{index + 1}: a header nominates a namespace for its includers")
            match = NAMESPACE.match(line)
            if not match or match.group(1) == f"host::{folder}":
                continue
            if match.group(1) == "host::board" and not name.endswith(".h"):
                continue  # this block's part of the board's wiring
            if match.group(2).strip() == "" and only_forward_declarations(lines, index):
                continue
            found.append(f"{where}:{index + 1}: opens {match.group(1)}, not host::{folder}")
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
    namespaces = foreign_namespaces(root)
    for problem in namespaces:
        print(problem)
    return 1 if unknown or broken or namespaces else 0


if __name__ == "__main__":
    sys.exit(main())
