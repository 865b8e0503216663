#!/bin/sh
# Fails when a linked DOS program holds an x87 instruction: the executables must run on a 386SX
# or 486SX without a maths coprocessor. The code is 16-bit, so it is disassembled as i8086 code
# (which still decodes the 386's prefixed instructions); every x87 mnemonic starts with "f"
# (the segment prefix "fs" aside), and "wait" waits for a coprocessor.
#   no_x87.sh OBJDUMP PROGRAM.elf
set -eu
found=$("$1" -d -m i8086 "$2" | awk -F'\t' 'NF >= 3 {
    split($3, word, " ")
    if ((word[1] ~ /^f/ && word[1] != "fs") || word[1] == "wait") print
}')
if [ -n "$found" ]; then
    echo "$2 holds x87 instructions, which a 386 without a coprocessor cannot run:" >&2
    echo "$found" | head -20 >&2
    exit 1
fi
