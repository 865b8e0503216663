// The program's surroundings as DOS gives them: the command tail, directory entries, the current
// drive and directory, and today's date.
#include "console.h"
#include "platform/pc.h"
#include "run_rules.h"
#include "support_internal.h"

namespace {

void PutTwoDigits(char* out, int value) {
    out[0] = char('0' + value / 10 % 10);
    out[1] = char('0' + value % 10);
}

}  // namespace

Text CommandTail() {
    // PSP:80h holds the tail's length, its bytes follow from 81h.
    uint16_t psp = DosGetPsp();
    int length = FarRead8(MakeFarPtr(psp, 0x80));
    if (length > 127) length = 127;
    char bytes[127];
    FarToNear(bytes, MakeFarPtr(psp, 0x81), uint16_t(length));
    int start = 0;
    while (start < length && bytes[start] == ' ') ++start;
    return Text(bytes + start, length - start);
}

Text FirstMatchingFile(TextView name) {
    // The name goes to DOS as it is; a bare drive or directory stands for all of its files.
    // No name names no file (DOS itself is not consistent about an empty pattern).
    if (name.length == 0) return Text();
    char pattern[260];
    int32_t length = name.length < 255 ? name.length : 255;
    CopyNearBytes(pattern, name.data, size_t(length));
    if (length > 0 && (name[length - 1] == ':' || name[length - 1] == '\\')) {
        CopyNearBytes(pattern + length, "*.*", 3);
        length += 3;
    }
    pattern[length] = 0;
    DosFindResult found{};
    if (DosFindFirst(pattern, 0, found) != 0) return Text();
    if ((found.attributes & (kDosAttrHidden | kDosAttrSystem | kDosAttrDirectory | kDosAttrVolume)) != 0)
        return Text();
    int32_t found_length = 0;
    while (found_length < 12 && found.name[found_length] != 0) ++found_length;
    return Text(found.name, found_length);
}

Text CurrentDirectory() {
    char path[64];
    uint8_t drive = DosGetCurrentDrive();
    uint16_t error = DosGetCurrentDirectory(0, path);
    if (error != 0) RaiseError(ConditionNumber(error));
    char head[3] = {char('A' + drive), ':', '\\'};
    Text result(head, 3);
    int32_t length = 0;
    while (length < 63 && path[length] != 0) ++length;
    result.Append(path, length);
    return result;
}

void ChangeDrive(TextView text) {
    if (text.length == 0) RaiseError(5);
    // Only the first byte counts: "C:\BBS" and "c" both name drive C.
    uint8_t letter = text[0];
    if (letter >= 'a' && letter <= 'z') letter = uint8_t(letter - 32);
    int drive = int(letter) - 'A';
    if (drive >= 0 && drive < 26) DosSelectDrive(uint8_t(drive));
    if (DosGetCurrentDrive() != drive) RaiseError(76);
}

void ChangeDirectory(TextView path) {
    char asciiz[256];
    PrepareDosName(path, asciiz);
    if (HasWildcard(asciiz)) RaiseError(76);
    uint16_t error = DosChangeDirectory(asciiz);
    // A directory that is not there is a path not found, whatever DOS calls its last part.
    if (error == 2 || error == 3) RaiseError(76);
    if (error != 0) RaiseError(ConditionNumber(error));
}

Text TodayText() {
    DosDate date = DosGetDate();
    char bytes[10];
    PutTwoDigits(bytes, date.month);
    bytes[2] = '-';
    PutTwoDigits(bytes + 3, date.day);
    bytes[5] = '-';
    PutTwoDigits(bytes + 6, date.year / 100);
    PutTwoDigits(bytes + 8, date.year % 100);
    return Text(bytes, 10);
}
