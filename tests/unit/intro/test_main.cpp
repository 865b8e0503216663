// Fixture files for the intro's unit tests, and the test program's start: the emulated PC is
// set up once, as DOS would hand it to a program.
#include "tests/unit/intro/host_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host_pc/dos/dos.h"

using namespace host::board;
using namespace host::dos;

std::vector<uint8_t> ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "intro-unit-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void RemoveFolder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string DosNameOf(const std::string& host_path) { return host::dos::DosFormOfHostPath(host_path); }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    host::board::InitMachine(argc, argv);
    return RUN_ALL_TESTS();
}
