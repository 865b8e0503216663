// The fixture that every host-side test of a program's PC starts from: the machine set up as
// DOS hands it to a program, and a scratch folder on the host as drive C:'s current directory,
// removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

class FreshPc : public ::testing::Test {
protected:
    // program: argv[0] of the machine; folder_prefix: the scratch folder's name before its
    // random part (in /tmp).
    explicit FreshPc(const char* program = "program", const char* folder_prefix = "Pc")
        : program_(program), folder_prefix_(folder_prefix) {}

    void SetUp() override;
    void TearDown() override;

    // Paths relative to the folder; a name ending in '/' is made as a directory.
    void Make(const std::string& relative, const std::string& content = "", int mode = 0644);
    std::string Contents(const std::string& relative) const;
    // The folder's DOS form on drive C:, e.g. "C:\TMP\HOST_AB12CD".
    std::string DosFolder() const;

    std::string folder;

private:
    const char* program_;
    const char* folder_prefix_;
};
