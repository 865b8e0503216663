// The fixture of the VGA side's unit tests.
#include "vga_fixture.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

using namespace host::board;
using namespace host::machine;

namespace {

// Nothing from outside decides what the graphics side finds: no display, no capture.
const bool kOutsideSettingsCleared = [] {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "PC_CAPTURE"})
        unsetenv(name);
    return true;
}();

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void VgaTest::SetUp() {
    FreshPc::SetUp();
    Start("");
}

void VgaTest::TearDown() {
    host::board::ShutdownGraphics();
    host::machine::ResetGraphicsForTesting("");
    FreshPc::TearDown();
}

void VgaTest::Start(const std::string& capture_setting) {
    std::string setting = capture_setting;
    for (size_t at; (at = setting.find("{dir}")) != std::string::npos;)
        setting.replace(at, 5, folder);
    host::machine::ResetGraphicsForTesting(setting.c_str());
    memset(host::board::Memory() + 0xA0000, 0, 64000);  // as the BIOS's mode set leaves it
    while (BreakFlagTake()) {
    }
}

void VgaTest::SetEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    PortOut8(0x3C8, index);
    PortOut8(0x3C9, red);
    PortOut8(0x3C9, green);
    PortOut8(0x3C9, blue);
}

void VgaTest::Pixel(int x, int y, uint8_t colour) {
    FarWrite8(MakeFarPtr(0xA000, uint16_t(320 * y + x)), colour);
}

uint8_t VgaTest::PixelAt(int x, int y) { return FarRead8(MakeFarPtr(0xA000, uint16_t(320 * y + x))); }

bool WaitForRetrace() {
    int reads = 0;
    while (PortIn8(0x3DA) & 0x01)
        if (++reads > 10) {
            ADD_FAILURE() << "still in the blank after " << reads << " reads";
            return false;
        }
    while (!(PortIn8(0x3DA) & 0x08))
        if (++reads > 10) {
            ADD_FAILURE() << "no retrace after " << reads << " reads";
            return false;
        }
    return true;
}
