// The report line of the test programs that run on both targets (PROBE.EXE, RULES.EXE and the
// host's rules program): a line gathered from texts and numbers, then written to the report
// file with CR LF through the facade. Header only, so each program links nothing more.
#pragma once

#include "platform/pc.h"

namespace report {

inline char Line[300];
inline uint16_t LineLength;
// The report file's handle; the program opens it.
inline uint16_t Output;

inline void Put(const char* text) {
    while (*text != 0 && LineLength < sizeof Line) Line[LineLength++] = *text++;
}

inline void PutHex(uint32_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        char digit[2] = {"0123456789ABCDEF"[(value >> (4 * i)) & 15], 0};
        Put(digit);
    }
}

inline void PutDecimal(uint32_t value) {
    char digits[11];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char one[2] = {0, 0};
    while (count > 0) {
        one[0] = digits[--count];
        Put(one);
    }
}

inline void EndLine() {
    Put("\r\n");
    uint16_t written = 0;
    DosWriteFile(Output, Line, LineLength, written);
    LineLength = 0;
}

}  // namespace report
