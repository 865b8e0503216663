// The host's drives and name resolution: a PC_DRIVES map and a DOS name from the input, the
// name then looked up, found and changed to as DOS programs do. Only calls that read the host's
// folders are made, on a drive C: that is a scratch folder with a few entries, some of them
// UTF-8 names and one that is no UTF-8.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "fuzz_machine.h"
#include "platform/host_pc/dos/dos.h"
#include "platform/pc.h"

using namespace host::board;
using namespace host::dos;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    static bool made = false;
    const std::string& root = fuzz::ScratchFolder();
    if (!made) {
        mkdir((root + "/SUB").c_str(), 0755);
        mkdir((root + "/long folder name").c_str(), 0755);
        mkdir((root + "/W\xC3\xB6" "chentlich").c_str(), 0755);
        fuzz::PutFile("QUOTE.BBS", reinterpret_cast<const uint8_t*>("x"), 1);
        fuzz::PutFile("b\xC3\xA4r.cfg", reinterpret_cast<const uint8_t*>("x"), 1);
        fuzz::PutFile("b\xE4r.txt", reinterpret_cast<const uint8_t*>("x"), 1);
        made = true;
    }
    // input: drive map, a NUL, the name (both as DOS gets them: at most 255 bytes)
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\0');
    std::string map = split == std::string::npos ? "" : input.substr(0, split);
    std::string name = split == std::string::npos ? input : input.substr(split + 1);
    name = name.substr(0, strnlen(name.c_str(), 255));
    // mapped folders must stay inside the scratch folder: only names below it are given
    std::string safe_map;
    for (char c : map) safe_map += (c == '/' || c == '.') ? '_' : c;
    std::string drive_map;
    size_t start = 0;
    while (start <= safe_map.size()) {
        size_t end = safe_map.find(';', start);
        if (end == std::string::npos) end = safe_map.size();
        std::string entry = safe_map.substr(start, end - start);
        struct stat st;
        std::string folder = root + "/" + (entry.size() >= 2 ? entry.substr(2) : "");
        if (entry.size() >= 2 && entry[1] == '=' && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            drive_map += entry.substr(0, 2) + folder + ";";
        start = end + 1;
    }
    host::dos::ResetDrives(root, drive_map.c_str(), root);

    host::dos::ResolvedName resolved;
    if (host::dos::ResolveName(name.c_str(), resolved) == 0) {
        std::string path = host::dos::HostPathOf(resolved);
        if (path.compare(0, root.size(), root) != 0 && !path.empty()) abort();  // left its drive
        host::dos::DosFormOfHostPath(resolved.host_dir);
    }
    // A file made by a DOS name shows the program that name again, upper-cased (names without the
    // control codes that no DOS name holds).
    std::string dos_name = host::dos::UpperDos(host::dos::DosFormOfHostName(name));
    bool control = false;
    for (unsigned char c : name) control = control || c < 32 || c == 127;
    if (!control && host::dos::DosFormOfHostName(host::dos::HostNameOfDosName(dos_name)) != dos_name) abort();
    host::dos::DosDirectoryNameOf(name);
    std::string short_name;
    host::dos::ShortDosName(name, short_name);
    host::dos::DosNameMatches(name, "QUOTE.BBS");
    uint16_t attributes;
    DosGetFileAttributes(name.c_str(), attributes);
    DosFindResult found;
    DosFindFirst(name.c_str(), kDosAttrDirectory | kDosAttrHidden, found);
    DosChangeDirectory(name.c_str());
    char directory[64];
    DosGetCurrentDirectory(0, directory);
    if (strnlen(directory, 64) > 63) abort();
    return 0;
}
