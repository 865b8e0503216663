// The host PC's own tests: the fresh PC of every host-side test (fresh_pc.h), as the probe.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/host_pc/dos/dos.h"
#include "platform/host_pc/text_screen/text_screen.h"
#include "platform/pc_probe.h"
#include "tests/unit/common/fresh_pc.h"
#include "tests/unit/common/scratch_files.h"

class HostMachine : public FreshPc {
protected:
    HostMachine() : FreshPc("probe", "Host") {}

    bool Exists(const std::string& relative) const;
    // Makes the folder C:'s current directory (and drive C: current), with extra drives.
    void UseFolderAsCurrent(const std::string& drive_map = "");
};
