// A fresh host PC for each test, with a temporary folder that the test fills with files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/host_pc/dos/dos.h"
#include "platform/host_pc/text_screen/text_screen.h"
#include "platform/pc_probe.h"
#include "tests/unit/common/scratch_files.h"

class HostMachine : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Paths relative to the folder; a name ending in '/' is made as a directory.
    void Make(const std::string& relative, const std::string& content = "", int mode = 0644);
    std::string Contents(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    // The folder's DOS form on drive C:, e.g. "C:\TMP\HOST_AB12CD".
    std::string DosFolder() const;
    // Makes the folder C:'s current directory (and drive C: current), with extra drives.
    void UseFolderAsCurrent(const std::string& drive_map = "");

    std::string folder;
};
