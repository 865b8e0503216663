// The capture run: its settings, the frames it writes, and the key that ends it.
#include <gif_lib.h>
#include <png.h>

#include <vector>

#include "platform/host_pc/capture/capture.h"
#include "vga_fixture.h"

using namespace host::board;
using namespace host::machine;

namespace {

using host::capture::CaptureOptions;
using host::capture::ParseCaptureOptions;

TEST(CaptureSetting, ValidSettings) {
    struct Case {
        uint32_t frames;
        std::vector<uint32_t> png;
        std::vector<uint32_t> raw;
        std::string gif;
        bool key_at_start;
        std::string setting;
    } cases[] = {
        {300, {1, 2, 300}, {}, "", false, "frames=300;png=1,2,300"},
        {3, {}, {1, 2, 3}, "", false, "raw=1-3"},
        {2, {}, {1, 2}, "", true, "key=start;raw=1,2"},
        {1, {}, {}, "", true, "key=start"},
        {10, {0, 5}, {5}, "run.gif", false, " frames = 10 ; png=5,0,5 ; raw=5;gif=run.gif; "},
        {5, {2, 3, 4}, {}, "", false, "frames=5;png=2-4"},
    };
    for (const Case& c : cases) {
        CaptureOptions options;
        std::string error;
        ASSERT_TRUE(ParseCaptureOptions(c.setting, options, error)) << c.setting << ": " << error;
        EXPECT_EQ(c.frames, options.frames) << c.setting;
        EXPECT_EQ(c.png, options.png_frames) << c.setting;
        EXPECT_EQ(c.raw, options.raw_frames) << c.setting;
        EXPECT_EQ(c.gif, options.gif_path) << c.setting;
        EXPECT_EQ(c.key_at_start, options.key_at_start) << c.setting;
    }
}

TEST(CaptureSetting, MalformedSettingsSayWhatIsWrong) {
    struct Case {
        std::string error_part;
        std::string setting;
    } cases[] = {
        {"frames= is missing", "gif=a.gif"},
        {"frames= needs a number", "frames=0"},
        {"frames= needs a number", "frames=ten"},
        {"comes after the last frame", "frames=2;png=3"},
        {"png= needs frame numbers", "png=1,,2"},
        {"raw= needs frame numbers", "raw=5-3"},
        {"unknown setting \"fps\"", "fps=70"},
        {"is not name=value", "frames=3;png"},
        {"key= knows only", "key=end"},
        {"gifdelay=", "frames=1;gifdelay=0"},
    };
    for (const Case& c : cases) {
        CaptureOptions options;
        std::string error;
        EXPECT_FALSE(ParseCaptureOptions(c.setting, options, error)) << c.setting;
        EXPECT_NE(std::string::npos, error.find(c.error_part)) << c.setting << ": " << error;
    }
}

TEST(CaptureSetting, FileNamesLieInTheFolder) {
    CaptureOptions options;
    std::string error;
    ASSERT_TRUE(ParseCaptureOptions("frames=12345;dir=out;gif=run.gif", options, error));
    EXPECT_EQ("out/frame-0007.png", options.FramePath(7, "png"));
    EXPECT_EQ("out/frame-12345.raw", options.FramePath(12345, "raw"));
    EXPECT_EQ("out/run.gif", options.GifPath());
    ASSERT_TRUE(ParseCaptureOptions("frames=1;dir=out;gif=/tmp/x.gif", options, error));
    EXPECT_EQ("/tmp/x.gif", options.GifPath());
}

// A program shaped like the intro's loop: wait, change the picture, ask for a key. Before
// wait n+1 pixel (0, 0) holds n and DAC entry n is (n, 2n, 3n) mod 64: so frame n shows n.
class CaptureRun : public VgaTest {
protected:
    // Returns the number of loop passes until a key was waiting.
    int RunLoop(int most_passes) {
        host::board::GraphicsModeEntered();
        for (int pass = 1; pass <= most_passes; ++pass) {
            if (!WaitForRetrace()) return -1;
            Pixel(0, 0, uint8_t(pass));
            SetEntry(uint8_t(pass), uint8_t(pass % 64), uint8_t(2 * pass % 64), uint8_t(3 * pass % 64));
            if (BiosKeystrokeWaiting()) {
                key_ = BiosReadKeystroke();
                host::board::GraphicsModeLeft();
                return pass;
            }
        }
        host::board::GraphicsModeLeft();
        return most_passes + 1;
    }
    uint16_t key_ = 0;
};

TEST_F(CaptureRun, FrameNIsThePictureWhenWaitNPlus1BeganAndTheKeyComesAtFrameN) {
    Start("frames=4;raw=0-4;dir={dir}");
    EXPECT_EQ(4, RunLoop(50));
    EXPECT_EQ(0x1C0D, key_);
    for (int n = 0; n <= 4; ++n) {
        std::string raw = ReadHostFile(Path("frame-000" + std::to_string(n) + ".raw"));
        ASSERT_EQ(64768u, raw.size()) << "frame " << n;
        EXPECT_EQ(n, uint8_t(raw[0])) << "frame " << n;
        if (n > 0) {
            EXPECT_EQ(n % 64, uint8_t(raw[64000 + 3 * n]));
            EXPECT_EQ(3 * n % 64, uint8_t(raw[64000 + 3 * n + 2]));
        }
    }
    EXPECT_FALSE(FileExists(Path("frame-0005.raw")));
}

TEST_F(CaptureRun, AKeyWaitingAtStartEndsAfterTheFirstFrame) {
    Start("key=start;raw=1,2;dir={dir}");
    EXPECT_TRUE(BiosKeystrokeWaiting());  // already before mode 13h
    EXPECT_EQ(1, RunLoop(50));
    EXPECT_TRUE(FileExists(Path("frame-0001.raw")));
    EXPECT_FALSE(FileExists(Path("frame-0002.raw")));
}

TEST_F(CaptureRun, PngHoldsThePixelsAsIndicesAndTheScaledPalette) {
    Start("frames=2;png=2;dir={dir}");
    host::board::GraphicsModeEntered();
    ASSERT_TRUE(WaitForRetrace());
    Pixel(10, 20, 200);
    SetEntry(200, 63, 32, 1);
    ASSERT_TRUE(WaitForRetrace());
    ASSERT_TRUE(WaitForRetrace());  // frame 2 goes out as this wait begins
    host::board::GraphicsModeLeft();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, Path("frame-0002.png").c_str())) << image.message;
    EXPECT_EQ(320u, image.width);
    EXPECT_EQ(200u, image.height);
    EXPECT_EQ(256u, image.colormap_entries);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    std::vector<uint8_t> colours(PNG_IMAGE_COLORMAP_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, colours.data())) << image.message;
    EXPECT_EQ(200, pixels[20 * 320 + 10]);
    EXPECT_EQ(0, pixels[0]);
    EXPECT_EQ((std::vector<uint8_t>{255, 130, 4}),
              std::vector<uint8_t>(colours.begin() + 600, colours.begin() + 603));
}

TEST_F(CaptureRun, GifHoldsEveryFrameWithItsOwnPalette) {
    Start("frames=3;gif=run.gif;gifdelay=3;dir={dir}");
    EXPECT_EQ(3, RunLoop(50));
    int error = 0;
    GifFileType* gif = DGifOpenFileName(Path("run.gif").c_str(), &error);
    ASSERT_NE(nullptr, gif) << GifErrorString(error);
    ASSERT_EQ(GIF_OK, DGifSlurp(gif));
    EXPECT_EQ(320, gif->SWidth);
    EXPECT_EQ(200, gif->SHeight);
    ASSERT_EQ(3, gif->ImageCount);
    for (int i = 0; i < 3; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        EXPECT_EQ(i + 1, frame.RasterBits[0]) << "frame " << i + 1;
        ASSERT_NE(nullptr, frame.ImageDesc.ColorMap);
        GraphicsControlBlock control;
        ASSERT_EQ(GIF_OK, DGifSavedExtensionToGCB(gif, i, &control));
        EXPECT_EQ(3, control.DelayTime);
    }
    GifColorType entry = gif->SavedImages[2].ImageDesc.ColorMap->Colors[3];
    EXPECT_EQ(12, entry.Red);  // (3 << 2) | (3 >> 4)
    EXPECT_EQ(24, entry.Green);
    EXPECT_EQ(36, entry.Blue);
    DGifCloseFile(gif, &error);
}

}  // namespace
