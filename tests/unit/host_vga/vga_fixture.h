// The fixture of the VGA side's unit tests: the fresh PC of every host-side test (fresh_pc.h)
// with its graphics side started afresh, and the retrace wait as programs write it.
#pragma once

#include <gtest/gtest.h>
#include <stdint.h>

#include <string>

#include "platform/host_pc/machine/session.h"
#include "platform/host_pc/vga/vga.h"
#include "tests/unit/common/fresh_pc.h"
#include "tests/unit/common/scratch_files.h"

bool FileExists(const std::string& path);

class VgaTest : public FreshPc {
protected:
    VgaTest() : FreshPc("intro", "HostVga") {}
    void SetUp() override;
    void TearDown() override;
    // Starts the graphics side afresh with the session of this PC_CAPTURE ("" none); "{dir}" in it is
    // replaced by the scratch folder.
    void Start(const std::string& capture_setting);
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    static void SetEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
    static void Pixel(int x, int y, uint8_t colour);
    static uint8_t PixelAt(int x, int y);

};

// The usual wait: read 3DAh until bit 0 is 0, then until bit 3 is 1. Fails the test (and
// returns false) if it takes more than a few reads, as a spinning loop would.
bool WaitForRetrace();
