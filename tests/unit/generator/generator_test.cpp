// The fixture of the generator's unit tests.
#include "generator_test.h"

#include <fcntl.h>
#include <ftw.h>
#include <setjmp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "generator/support_internal.h"
#include "platform/host/text_side.h"

namespace {

jmp_buf* trap_target = nullptr;

// The test's handler: back to ErrorOf, which reports ErrorNumber.
void BackToTest() { longjmp(*trap_target, 1); }

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

void GeneratorTest::SetUp() {
    char name[] = "/tmp/Gen_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    char program[] = "sentolar";
    char* argv[] = {program, nullptr};
    host::InitMachine(1, argv);
    host::ResetDrives("/", nullptr, folder);
    TheRunValues = &values;
    RestoreDataText();
    SetColour(7, 0);
}

void GeneratorTest::TearDown() {
    CloseAllFiles();
    TheRunValues = nullptr;
    nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

int GeneratorTest::ErrorOf(const std::function<void()>& action) {
    jmp_buf target;
    jmp_buf* outer = trap_target;
    trap_target = &target;
    SetErrorHandler(BackToTest);
    int error = 0;
    if (setjmp(target) == 0) action();
    else error = ErrorNumber;
    trap_target = outer;
    return error;
}

void GeneratorTest::Make(const std::string& relative, const std::string& content, int mode) {
    std::string path = folder + "/" + relative;
    if (!relative.empty() && relative.back() == '/') {
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
        return;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, content.data(), content.size()), ssize_t(content.size()));
    close(fd);
    chmod(path.c_str(), mode_t(mode));
}

std::string GeneratorTest::Contents(const std::string& relative) const {
    std::ifstream in(folder + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string GeneratorTest::DosFolder() const { return host::DosFormOfHostPath(folder); }

uint8_t CellCharacter(int row, int column) {
    return FarRead8(MakeFarPtr(0xB800, uint16_t(((row - 1) * 80 + column - 1) * 2)));
}

uint8_t CellAttribute(int row, int column) {
    return FarRead8(MakeFarPtr(0xB800, uint16_t(((row - 1) * 80 + column - 1) * 2 + 1)));
}

std::string RowText(int row) {
    std::string text;
    for (int column = 1; column <= 80; ++column) text += char(CellCharacter(row, column));
    return text;
}

int CursorRow() { return BiosGetCursor().row + 1; }
int CursorColumn() { return BiosGetCursor().column + 1; }
