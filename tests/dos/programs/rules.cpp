// RULES.EXE (and the host's rules_probe): runs the file operations listed in RULES.TXT of the
// current directory through the facade and writes what each returned, one line each, to
// RESULT.TXT. The same list on DOS and on the host PC shows where the two differ.
//
//   open NAME r|w|rw    AH=3Dh, then AH=44h AL=00h on the handle, AH=3Eh
//   create NAME         AH=3Ch with normal attributes, then AH=44h, AH=3Eh
//   write NAME          AH=3Ch, AH=40h of "DATA" CR LF, AH=44h, AH=3Eh
//   attributes NAME     AH=43h AL=00h
//   delete NAME         AH=41h
//   rename OLD NEW      AH=56h
//   unique DIRECTORY    AH=5Ah (DIRECTORY "-" for the current one), AH=3Eh; the name DOS chose
//                       is reported by its shape only (8 letters or digits: "name=8"), as it
//                       differs from run to run
//   find PATTERN        AH=4Eh with normal files only
//   chdir DIRECTORY     AH=3Bh, then back to the root when it worked
//
// A word between single quotes may hold blanks ('   NAME.TXT'). Each result line is the command
// as read, " = ", the DOS error code (0 when it worked), and what the call returned.
#include "platform/dos/probe/report_line.h"
#include "platform/pc.h"
#include "platform/pc_probe.h"

namespace {

using namespace report;

bool Same(const char* a, const char* b) {
    while (*a != 0 && *a == *b) ++a, ++b;
    return *a == *b;
}

// The device information of an open handle, then the handle closed.
void PutInformationAndClose(uint16_t handle) {
    uint16_t information = 0;
    uint16_t error = DosGetDeviceInformation(handle, information);
    Put(" info=");
    if (error != 0) {
        Put("error ");
        PutDecimal(error);
    } else {
        // Bit 6 of a file says whether it was written: the drive bits are what matter here.
        PutHex((information & 0x80) ? information : information & 0xFFBF, 4);
    }
    Put(" close=");
    PutDecimal(DosCloseFile(handle));
}

void Run(char* words[3]) {
    const char* op = words[0];
    uint16_t handle = 0;
    uint16_t error = 0;
    if (Same(op, "open")) {
        uint8_t access = Same(words[2], "w") ? kDosAccessWrite : Same(words[2], "rw") ? kDosAccessReadWrite
                                                                                    : kDosAccessRead;
        error = DosOpenFile(words[1], access, handle);
        PutDecimal(error);
        if (error == 0) PutInformationAndClose(handle);
    } else if (Same(op, "create") || Same(op, "write")) {
        error = DosCreateFile(words[1], 0, handle);
        PutDecimal(error);
        if (error != 0) return;
        if (Same(op, "write")) {
            uint16_t written = 0;
            Put(" write=");
            PutDecimal(DosWriteFile(handle, "DATA\r\n", 6, written));
            Put(" count=");
            PutDecimal(written);
        }
        PutInformationAndClose(handle);
    } else if (Same(op, "attributes")) {
        uint16_t attributes = 0;
        error = DosGetFileAttributes(words[1], attributes);
        PutDecimal(error);
        if (error == 0) {
            Put(" attributes=");
            PutHex(attributes, 2);
        }
    } else if (Same(op, "delete")) {
        PutDecimal(DosDeleteFile(words[1]));
    } else if (Same(op, "rename")) {
        PutDecimal(DosRenameFile(words[1], words[2]));
    } else if (Same(op, "unique")) {
        char path[100];
        uint16_t length = 0;
        if (!Same(words[1], "-"))
            for (const char* p = words[1]; *p != 0 && length < 80; ++p) path[length++] = *p;
        for (int i = 0; i < 14; ++i) path[length + i] = 0;
        error = DosCreateUniqueFile(path, 0, handle);
        PutDecimal(error);
        if (error != 0) return;
        uint16_t name_length = 0;
        bool plain = true;
        for (const char* p = path + length; *p != 0; ++p, ++name_length)
            plain = plain && ((*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'));
        Put(" name=");
        PutDecimal(name_length);
        if (!plain) Put(" odd");
        DosCloseFile(handle);
        DosDeleteFile(path);
    } else if (Same(op, "chdir")) {
        error = DosChangeDirectory(words[1]);
        PutDecimal(error);
        if (error == 0) DosChangeDirectory("\\");
    } else if (Same(op, "find")) {
        DosFindResult found{};
        error = DosFindFirst(words[1], 0, found);
        PutDecimal(error);
        if (error == 0) {
            Put(" name=");
            Put(found.name);
        }
    } else {
        Put("unknown");
    }
}

// The script: lines of up to three words separated by blanks.
char Script[4096];

}  // namespace

int ProgramMain() {
    uint16_t input = 0;
    if (DosOpenFile("RULES.TXT", kDosAccessRead, input) != 0) return 1;
    uint16_t size = 0;
    DosReadFile(input, Script, sizeof Script - 1, size);
    DosCloseFile(input);
    Script[size] = 0;
    if (DosCreateFile("RESULT.TXT", 0, Output) != 0) return 1;

    char* p = Script;
    while (*p != 0) {
        char* end = p;
        while (*end != 0 && *end != '\r' && *end != '\n') ++end;
        char* next = end;
        while (*next == '\r' || *next == '\n') ++next;
        *end = 0;
        char* words[3] = {const_cast<char*>(""), const_cast<char*>(""), const_cast<char*>("")};
        int count = 0;
        Put(p);
        Put(" = ");
        for (char* q = p; *q != 0 && count < 3;) {
            while (*q == ' ') *q++ = 0;
            if (*q == 0) break;
            if (*q == '\'') {
                // a name with blanks in it, between single quotes
                *q++ = 0;
                words[count++] = q;
                while (*q != 0 && *q != '\'') ++q;
                if (*q != 0) *q++ = 0;
                continue;
            }
            words[count++] = q;
            while (*q != 0 && *q != ' ') ++q;
        }
        if (count > 0) {
            Run(words);
            EndLine();
        } else {
            LineLength = 0;
        }
        p = next;
    }
    DosCloseFile(Output);
    return 0;
}
