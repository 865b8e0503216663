"""What the DOS benchmarks share: DOSBox as a 386 at a fixed speed, headless, whose batch
C:\\RUN.BAT runs from the mounted folder; and our small DOS helpers assembled into .COM files
(GNU as, with the test helpers' common routines)."""

import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

CONFIG = """[sdl]
output=surface
[dosbox]
machine=svga_s3
[cpu]
core=normal
cputype=386
cycles=fixed {cycles}
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "{drive}"
c:
call RUN.BAT
exit
"""


def assemble_com(source, folder, name):
    """Assembles source (a .s file) into folder/name, a .COM program; returns its path."""
    obj = Path(folder) / (Path(source).stem + ".o")
    com = Path(folder) / name
    subprocess.run(["as", "--32", "-I", str(ROOT / "tests" / "dos" / "helpers"), str(source), "-o", str(obj)],
                   check=True)
    subprocess.run(["ld", "-m", "elf_i386", "--oformat", "binary", "-Ttext", "0x100", "-e", "_start",
                    str(obj), "-o", str(com)], check=True)
    return com
