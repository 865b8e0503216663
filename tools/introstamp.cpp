// introstamp: writes the self-check stamp into an intro executable (ELF or MZ) right after it
// is linked, before its trailer is appended; or verifies it.
//
//   introstamp FILE            finds the stamp's tag in the load image and fills in the field
//                              offset and the CRC-32 of the image (those 8 bytes as zero)
//   introstamp --verify FILE   checks the stamp as the intro does at start
//
// Exit codes: 0 done (or intact); 1 wrong arguments; 2 the file cannot be read or written, or
// is neither an MZ nor an ELF executable; 3 the tag is missing from the load image or found
// more than once; 4 (--verify) the stamp does not match the image.
#include <cstdio>
#include <iostream>
#include <string>

#include "intro/image_checksum.h"
#include "tools/intro_file.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFile = 2;
constexpr int kExitTag = 3;
constexpr int kExitMismatch = 4;

int Fail(int code, const std::string& message) {
    std::cerr << "introstamp: " << message << "\n";
    return code;
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", unsigned(value));
    return text;
}

int Run(const std::string& path, bool verify) {
    tools::IntroFile file;
    std::string error;
    if (!tools::ReadIntroFile(path, file, error)) return Fail(kExitFile, error);
    std::vector<uint32_t> tags = tools::FindStampTags(file);
    if (tags.size() != 1)
        return Fail(kExitTag, path + ": the stamp's tag occurs " + std::to_string(tags.size()) +
                                  " times in the load image, not once");
    uint32_t field_offset = tags[0] + kImageStampTagBytes;

    uint32_t checksum = tools::ImageChecksum(file, field_offset);

    if (verify) {
        if (!tools::CheckStamp(file, error)) return Fail(kExitMismatch, error);
        std::cout << path << ": intact, CRC-32 " << Hex(checksum) << "\n";
        return kExitOk;
    }

    uint8_t stamp[8];
    for (int i = 0; i < 4; ++i) {
        stamp[i] = uint8_t(field_offset >> (8 * i));
        stamp[4 + i] = uint8_t(checksum >> (8 * i));
    }
    if (!tools::WriteAt(path, field_offset, stamp, sizeof stamp, error))
        return Fail(kExitFile, error);
    std::cout << path << ": stamped CRC-32 " << Hex(checksum) << " at offset " << field_offset
              << "\n";
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "introstamp " TOOLS_VERSION " (the intro's self-check stamp, a build tool), for Linux\n"
                     "Freeware: copy and share it.\n";
        return kExitOk;
    }
    if (argc == 2 && std::string(argv[1]) != "--verify") return Run(argv[1], false);
    if (argc == 3 && std::string(argv[1]) == "--verify") return Run(argv[2], true);
    std::cerr << "usage: introstamp FILE\n       introstamp --verify FILE\n       introstamp --version\n";
    return kExitUsage;
}
