// FindLineEnds, the vector passes (the fastest the machine has, SSE2) and the portable one: the
// same answers as a byte-by-byte reading of its contract, at the edges of the 16-, 32- and
// 64-byte vectors and of the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host_pc/machine/line_ends.h"

using namespace host::machine;

namespace {

LineEnds ByTheContract(const std::string& bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest) {
    LineEnds result{0, from, 0};
    uint32_t run_start = from;
    for (uint32_t i = from; i < count && result.found < wanted && bytes[i] != 26; ++i) {
        if (bytes[i] != 13) continue;
        uint32_t run = i - run_start;
        if (run > longest) break;
        if (run > result.longest_run) result.longest_run = uint16_t(run);
        run_start = i + 1;
        result.next = uint16_t(run_start);
        ++result.found;
    }
    return result;
}

std::string Lines(int count, int length) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += std::string(size_t(length), 'x') + "\r\n";
    return bytes;
}

std::string With(std::string bytes, size_t at, char byte) {
    if (at < bytes.size()) bytes[at] = byte;
    return bytes;
}

class LineEndSearches : public testing::TestWithParam<host::machine::LineEndSearch> {
protected:
    void SetUp() override { host::machine::UseLineEndSearch(GetParam()); }
    void TearDown() override { host::machine::UseLineEndSearch(host::machine::LineEndSearch::kFastest); }

    void Expect(const std::string& bytes, uint16_t from, uint16_t wanted, uint16_t longest, const char* what) {
        uint16_t count = uint16_t(bytes.size());
        // Copied so that a read past the range shows under the address sanitizer.
        std::vector<uint8_t> block(bytes.begin(), bytes.end());
        LineEnds got = FindLineEnds(block.data(), from, count, wanted, longest);
        LineEnds expected = ByTheContract(bytes, from, count, wanted, longest);
        EXPECT_EQ(got.found, expected.found) << what << ", from " << from << ", wanted " << wanted;
        EXPECT_EQ(got.next, expected.next) << what << ", from " << from << ", wanted " << wanted;
        // At least the longest run; a search may call runs of under 62 bytes 62.
        EXPECT_GE(got.longest_run, expected.longest_run) << what << ", from " << from << ", wanted " << wanted;
        EXPECT_LE(got.longest_run, std::max<uint16_t>(expected.longest_run, 62)) << what << ", from " << from;
    }
};

TEST_P(LineEndSearches, AgreeWithTheContractAtTheVectorEdges) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string letters(200, 'a');
    const Case cases[] = {
        {"nothing", ""},
        {"no CR", letters},
        {"all CRs", std::string(4096, '\r')},
        {"all CR LF", Lines(700, 0)},
        {"lines of 31", Lines(40, 29)},
        {"lines of 32", Lines(40, 30)},
        {"lines of 33", Lines(40, 31)},
        {"lines of 63", Lines(40, 61)},
        {"lines of 64", Lines(40, 62)},
        {"lines of 65", Lines(40, 63)},
        {"CR first of a vector", With(letters, 64, '\r')},
        {"CR last of a vector", With(letters, 63, '\r')},
        {"CR last of a 16-byte part", With(With(letters, 15, '\r'), 31, '\r')},
        {"26 first of a vector", With(Lines(20, 8), 64, 26)},
        {"26 last of a vector", With(Lines(20, 8), 63, 26)},
        {"26 before a CR in one vector", With(Lines(20, 8), 9, 26)},
        {"26 right after a CR", With(Lines(20, 8), 10, 26)},
        {"26 first byte", With(Lines(5, 3), 0, 26)},
        {"CR last byte of the range", letters + "\r"},
        {"26 last byte of the range", Lines(3, 70) + "\x1A"},
        {"bytes 13 and 26 mixed", std::string("\r\x1A\r\r\x1A", 5)},
        {"a long run among short", Lines(3, 5) + std::string(300, 'L') + "\r" + Lines(3, 5)},
        {"high bytes", std::string(100, '\xFF') + "\r" + std::string(100, '\x8D') + "\r"},
        // Four steps are taken at once, whole, when 256 bytes are left: their edges, and runs
        // that go on through steps without a CR.
        {"lines of 100", Lines(30, 98)},
        {"lines of 200", Lines(20, 198)},
        {"lines of 300", Lines(12, 298)},
        {"CR first of four steps", With(std::string(700, 'a'), 256, '\r')},
        {"CR last of four steps", With(With(std::string(700, 'a'), 255, '\r'), 511, '\r')},
        {"26 first of four steps", With(Lines(80, 8), 256, 26)},
        {"26 last of four steps", With(Lines(80, 8), 511, 26)},
        {"26 in the fourth step", With(Lines(80, 8), 200, 26)},
    };
    for (const Case& c : cases) {
        uint16_t size = uint16_t(c.bytes.size());
        for (uint16_t from : {uint16_t(0), uint16_t(1), uint16_t(15), uint16_t(17), uint16_t(63), uint16_t(65),
                              uint16_t(257), size})
            for (uint16_t wanted : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(7), uint16_t(30), uint16_t(0xFFFF)})
                for (uint16_t longest : {uint16_t(0), uint16_t(5), uint16_t(31), uint16_t(32), uint16_t(150),
                                         uint16_t(299), uint16_t(0xFFFF)})
                    if (from <= size) Expect(c.bytes, from, wanted, longest, c.what);
    }
}

TEST_P(LineEndSearches, AgreeWithTheContractOnRandomBlocks) {
    uint32_t state = 99;
    auto next = [&state](uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % below;
    };
    for (int round = 0; round < 300; ++round) {
        std::string bytes(next(round < 250 ? 700 : 61440), 'x');
        uint32_t cr_share = 1 + next(60);
        for (char& byte : bytes) {
            uint32_t pick = next(1000);
            byte = pick < cr_share * 10 ? '\r' : pick < cr_share * 12 ? '\n' : pick == 999 ? '\x1A' : char('a' + pick % 26);
        }
        uint16_t from = bytes.empty() ? 0 : uint16_t(next(uint32_t(bytes.size())));
        Expect(bytes, from, uint16_t(1 + next(100)), uint16_t(next(200)), "random");
        Expect(bytes, from, 0xFFFF, 0xFFFF, "random");
        Expect(bytes, from, uint16_t(1 + next(3000)), uint16_t(200 + next(700)), "random, limits past four steps");
    }
}

INSTANTIATE_TEST_SUITE_P(Both, LineEndSearches,
                         testing::Values(LineEndSearch::kFastest, LineEndSearch::kSse2,
                                         host::machine::LineEndSearch::kPortable),
                         [](const testing::TestParamInfo<host::machine::LineEndSearch>& info) {
                             return info.param == host::machine::LineEndSearch::kFastest ? "Fastest"
                                    : info.param == host::machine::LineEndSearch::kSse2  ? "Sse2"
                                                                                : "Portable";
                         });

TEST(LineEndSearch, TheVectorPassIsBuiltOnX86_64) {
#if defined(__x86_64__)
    EXPECT_TRUE(host::machine::VectorLineEndSearchBuilt());
#else
    GTEST_SKIP() << "no vector pass on this machine";
#endif
}

}  // namespace
