// The window's picture: what counts as changed, how it is fitted and scaled into a window's
// pixels, and which OpenGL drivers count as rasterising in software.
#include <string.h>

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host_pc/presenters/window_opengl.h"
#include "platform/host_pc/presenters/window_picture.h"

namespace host::presenters {
// For the tables of spans below (found by argument-dependent lookup).
bool operator==(const RowSpan& a, const RowSpan& b) {
    return a.first == b.first && a.last == b.last;
}
void PrintTo(const RowSpan& span, std::ostream* out) { *out << span.first << "-" << span.last; }
}  // namespace host::presenters

namespace {

using host::presenters::PictureArea;
using host::presenters::RowSpan;
using host::presenters::WindowPicture;
using host::presenters::WindowScaler;

TEST(WindowPicture, FitsAt4To3Centred) {
    struct Case {
        int left, top, width, height;
        int window_width, window_height;
    } cases[] = {
        {0, 0, 960, 720, 960, 720},
        {20, 0, 960, 720, 1000, 720},   // wider: bars left and right
        {0, 40, 960, 720, 960, 800},    // taller: bars above and below
        {0, 0, 321, 240, 321, 241},     // odd sizes round down
        {0, 0, 1, 1, 2, 1},
        {0, 0, 0, 0, 1, 1},             // no room for a row: nothing shown
        {0, 0, 0, 0, 0, 720},
    };
    for (const Case& c : cases) {
        PictureArea area = host::presenters::FitPictureToWindow(c.window_width, c.window_height);
        EXPECT_EQ(c.left, area.left) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(c.top, area.top) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(c.width, area.width) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(c.height, area.height) << c.window_width << "x" << c.window_height;
    }
}

class WindowFrames : public ::testing::Test {
protected:
    WindowFrames() {
        for (int i = 0; i < 256; ++i) colours[i] = 0x01000000u | uint32_t(i);
    }
    std::vector<RowSpan> Take() {
        int count = picture.Take(pixels.data(), colours);
        std::vector<RowSpan> spans;
        for (int i = 0; i < count; ++i) spans.push_back(picture.Changed(i));
        return spans;
    }
    static std::vector<RowSpan> Spans(std::initializer_list<std::pair<int, int>> rows) {
        std::vector<RowSpan> spans;
        for (auto [first, last] : rows) spans.push_back(RowSpan{first, last});
        return spans;
    }

    std::vector<uint8_t> pixels = std::vector<uint8_t>(64000, 0);
    uint32_t colours[256];
    WindowPicture picture;
};

TEST_F(WindowFrames, OnlyRowsThatLookDifferentCountAsChanged) {
    pixels[5 * 320 + 17] = 1;
    pixels[7 * 320 + 300] = 1;
    pixels[100 * 320] = 2;
    EXPECT_EQ(Spans({{0, 199}}), Take());
    EXPECT_EQ(Spans({}), Take()) << "the same frame again";

    colours[3] = 0x00FFFFFF;
    EXPECT_EQ(Spans({}), Take()) << "a colour that no pixel has";

    colours[1] = 0x00123456;
    EXPECT_EQ(Spans({{5, 5}, {7, 7}}), Take()) << "the colour of rows 5 and 7";
    EXPECT_EQ(0x00123456u, picture.Row(5)[17]);
    EXPECT_EQ(0x01000000u, picture.Row(5)[16]);

    pixels[100 * 320 + 10] = 3;
    pixels[101 * 320 + 10] = 3;
    EXPECT_EQ(Spans({{100, 101}}), Take()) << "pixels of rows 100 and 101";
    EXPECT_EQ(0x00FFFFFFu, picture.Row(101)[10]);

    colours[3] = 0x00000003;
    EXPECT_EQ(Spans({{100, 101}}), Take()) << "the colour rows 100 and 101 took up";

    picture.Forget();
    EXPECT_EQ(Spans({{0, 199}}), Take());
}

TEST_F(WindowFrames, RunsBeyondTheLastSpanJoinIt) {
    Take();
    for (int y = 0; y < 24; y += 2) pixels[y * 320] = 9;  // 12 runs of one row
    EXPECT_EQ(Spans({{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}, {12, 12}, {14, 22}}),
              Take());
    EXPECT_EQ((RowSpan{0, 22}), picture.AllChanged());
}

// Window pixels: picture colours are 01000000h plus the colour number, the bars kBlack, and
// each line has 3 words beyond the window's width that must stay kPad.
constexpr uint32_t kBlack = 0xFF000000u, kPad = 0xDDDDDDDDu, kUnwritten = 0xEEEEEEEEu;

struct ScaledWindow {
    ScaledWindow(int width, int height) : width(width), height(height),
        pitch_words(width + 3), pixels(size_t(pitch_words) * size_t(height) + 1, kPad) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) At(x, y) = kUnwritten;
        scaler.Fit(width, height);
    }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(pitch_words) + size_t(x)]; }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(pixels.data()); }
    int Pitch() const { return pitch_words * 4; }

    int width, height, pitch_words;
    std::vector<uint32_t> pixels;
    WindowScaler scaler;
};

// Colour number of picture pixel (x, y): different for neighbours across and down.
uint8_t Pattern(int x, int y) { return uint8_t(x * 7 + y * 13); }

TEST_F(WindowFrames, EveryWindowPixelShowsItsPicturePixelOrTheBars) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = Pattern(x, y);
    Take();
    const int sizes[][2] = {{960, 720}, {1000, 720}, {961, 601}, {320, 240}, {319, 100}, {2, 1}};
    for (auto [width, height] : sizes) {
        ScaledWindow window(width, height);
        window.scaler.FillBars(kBlack, window.Bytes(), window.Pitch());
        window.scaler.Scale(picture, RowSpan{0, 199}, window.Bytes(), window.Pitch());
        const PictureArea& area = window.scaler.Area();
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bool inside = x >= area.left && x < area.left + area.width && y >= area.top &&
                              y < area.top + area.height;
                uint32_t expected =
                    inside ? 0x01000000u | Pattern((x - area.left) * 320 / area.width,
                                                   (y - area.top) * 200 / area.height)
                           : kBlack;
                if (window.At(x, y) != expected && wrong++ < 3)
                    ADD_FAILURE() << width << "x" << height << " at " << x << "," << y;
            }
            for (int x = width; x < window.pitch_words; ++x) EXPECT_EQ(kPad, window.At(x, y));
        }
        EXPECT_EQ(kPad, window.pixels.back()) << width << "x" << height;
    }
}

TEST_F(WindowFrames, ChangedRowsAreScaledIntoTheirLinesOnly) {
    Take();
    ScaledWindow window(1000, 720);
    RowSpan rows{50, 60};
    window.scaler.Scale(picture, rows, window.Bytes(), window.Pitch());
    int first = window.scaler.FirstLine(rows), end = window.scaler.EndLine(rows);
    EXPECT_EQ(180, first);  // row 50 of 200 begins 50 x 3.6 lines down
    EXPECT_EQ(220, end);    // row 61 begins at 219.6, so line 219 is still row 60's
    for (int y = 0; y < 720; ++y) {
        bool drawn = y >= first && y < end;
        EXPECT_EQ(drawn ? 0x01000000u : kUnwritten, window.At(500, y)) << "line " << y;
        EXPECT_EQ(kUnwritten, window.At(19, y)) << "bar, line " << y;
    }

    // Every line belongs to exactly one row, also where a small window has no line for some.
    for (int height : {720, 601, 150}) {
        WindowScaler scaler;
        scaler.Fit(height * 4 / 3, height);
        EXPECT_EQ(scaler.Area().top, scaler.FirstLine(RowSpan{0, 0}));
        EXPECT_EQ(scaler.Area().top + scaler.Area().height, scaler.EndLine(RowSpan{199, 199}));
        for (int r = 0; r < 199; ++r)
            ASSERT_EQ(scaler.EndLine(RowSpan{r, r}), scaler.FirstLine(RowSpan{r + 1, r + 1}))
                << height << " lines, row " << r;
    }
}

TEST(WindowOpenGl, SoftwareRasterisersAreKnownByTheirRendererString) {
    struct Case {
        bool software;
        const char* renderer;
    } cases[] = {
        {true, "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {true, "softpipe"},
        {true, "Software Rasterizer"},
        {true, "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits))"},
        {true, "D3D12 (Microsoft Basic Render Driver)"},
        // Graphics cards and virtual machines' cards served by the host's, some naming LLVM
        {false, "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)"},
        {false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
        {false, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2"},
        {false, "SVGA3D; build: RELEASE;  LLVM;"},
        {false, "virgl (NVIDIA GeForce RTX 3070/PCIe/SSE2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.software, host::presenters::SoftwareRasteriser(c.renderer)) << c.renderer;
}

}  // namespace
