// The fixture of the generator's unit tests.
#include "generator_test.h"

#include <setjmp.h>
#include <stdlib.h>

#include "generator/support_internal.h"
#include "platform/host_pc/dos/dos.h"
#include "tests/unit/common/scratch_files.h"

namespace {

jmp_buf* trap_target = nullptr;

// The test's handler: back to ErrorOf, which reports ErrorNumber.
void BackToTest() { longjmp(*trap_target, 1); }

}  // namespace

void GeneratorTest::SetUp() {
    FreshPc::SetUp();
    HoldRunValues(values);
    RestoreDataText();
    SetColour(7, 0);
}

void GeneratorTest::TearDown() {
    CloseAllFiles();
    FreshPc::TearDown();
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
