// The line search on DOS, over the program's own bytes (FindLineEnds) or over any segment (the
// file block): one repne scasb for each CR and a few instructions for each line, then one scan
// for byte 26, only over the bytes the lines found cover; all in one piece of assembly.
#include "dos_internal.h"
#include "platform/pc_probe.h"

namespace dos {

LineEnds FindLineEnds(FarPtr start, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    const uint16_t first = uint16_t(start.offset + from);
    uint16_t at = first;                      // DI: the next byte to look at
    uint16_t left = uint16_t(count - from);   // CX
    uint16_t run_start = first;               // BX: just after the last CR counted
    uint16_t still_wanted = wanted;           // DX
    uint16_t longest = 0;
    uint16_t pass_and_byte = 13;              // AH the pass, AL the byte looked for
    // The CRs are counted as if no byte 26 were there (AH = 0); a 26 among the lines found ends
    // the range there, and they are counted again up to it (AH = 1, rare). After a dec that
    // left DX non-zero, ZF is clear, so repne scasb with CX = 0 falls through to jne. ES is DS
    // again at the end, as the compiled code expects.
    asm("movw %[segment], %%es\n\t"
        "cld\n\t"
        "0:\n\t"
        "testw %%dx, %%dx\n\t"
        "jz 3f\n\t"
        "cmpw %%cx, %[whole]\n\t"          // from > count: nothing to look at
        "jb 3f\n\t"
        "jcxz 3f\n\t"
        "1:\n\t"
        "repne scasb\n\t"
        "jne 3f\n\t"
        "leaw -1(%%di), %%si\n\t"         // the run: the bytes before this CR since run_start
        "subw %%bx, %%si\n\t"
        "cmpw %[allowed], %%si\n\t"
        "ja 3f\n\t"
        "cmpw %[longest], %%si\n\t"
        "jbe 2f\n\t"
        "movw %%si, %[longest]\n\t"
        "2:\n\t"
        "movw %%di, %%bx\n\t"
        "decw %%dx\n\t"
        "jnz 1b\n\t"
        "3:\n\t"                           // counted: is there a 26 in [first, run_start)?
        "testb %%ah, %%ah\n\t"
        "jnz 9f\n\t"
        "movw %%bx, %%cx\n\t"
        "movw %[first], %%di\n\t"
        "subw %%di, %%cx\n\t"
        "jcxz 9f\n\t"
        "movb $26, %%al\n\t"
        "repne scasb\n\t"
        "movb $13, %%al\n\t"
        "jne 9f\n\t"
        "leaw -1(%%di), %%cx\n\t"         // the 26's index: count again from first up to it
        "movw %[first], %%di\n\t"
        "subw %%di, %%cx\n\t"
        "movw %%di, %%bx\n\t"
        "movw %[wanted], %%dx\n\t"
        "movw $0, %[longest]\n\t"
        "movb $1, %%ah\n\t"
        "jmp 0b\n\t"
        "9:\n\t"
        "movw %%ds, %%si\n\t"
        "movw %%si, %%es"
        : "+D"(at), "+c"(left), "+b"(run_start), "+d"(still_wanted), "+a"(pass_and_byte),
          [longest] "+m"(longest)
        : [segment] "m"(start.segment), [allowed] "m"(longest_run), [whole] "m"(count),
          [first] "m"(first), [wanted] "m"(wanted)
        : "si", "cc", "memory");
    return LineEnds{uint16_t(wanted - still_wanted), uint16_t(run_start - start.offset), longest};
}

uint16_t FindByte(FarPtr start, uint8_t value, uint16_t from, uint16_t count) {
    if (from >= count) return count;
    uint16_t at = uint16_t(start.offset + from);
    uint16_t left = uint16_t(count - from);
    bool found;
    uint16_t scratch;
    asm("movw %[segment], %%es\n\tcld\n\trepne scasb\n\tmovw %%ds, %[scratch]\n\tmovw %[scratch], %%es"
        : "+D"(at), "+c"(left), "=@ccz"(found), [scratch] "=&r"(scratch)
        : "a"(value), [segment] "m"(start.segment)
        : "memory");
    return found ? uint16_t(at - start.offset - 1) : count;
}

}  // namespace dos

LineEnds FindLineEnds(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    return dos::FindLineEnds(dos::NearPtr(bytes), from, count, wanted, longest_run);
}
