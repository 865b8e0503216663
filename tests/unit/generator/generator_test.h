// A fresh host PC for each generator test: a temporary folder as C:'s current directory, the
// run's values, and an error trap that brings a raised error back to the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/console.h"
#include "generator/run_values.h"
#include "generator/support_internal.h"
#include "platform/pc.h"
#include "tests/unit/common/fresh_pc.h"

class GeneratorTest : public FreshPc {
protected:
    GeneratorTest() : FreshPc("sentolar", "Gen") {}
    void SetUp() override;
    void TearDown() override;

    // The error number that the action raised, 0 when it completed.
    int ErrorOf(const std::function<void()>& action);

    RunValues values;
};

// Text memory cells of the 80 x 25 screen (rows and columns from 1).
uint8_t CellCharacter(int row, int column);
uint8_t CellAttribute(int row, int column);
std::string RowText(int row);
// The BIOS cursor, from 1.
int CursorRow();
int CursorColumn();

inline std::string AsString(const Text& text) { return std::string(text.Data() ? text.Data() : "", size_t(text.Length())); }
inline TextView View(const std::string& s) { return TextView(s.data(), int32_t(s.size())); }
