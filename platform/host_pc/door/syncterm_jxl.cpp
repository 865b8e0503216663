// The JPEG XL frames, their MD5 sums and the APC commands that store and draw them.
#include "syncterm_jxl.h"

#if PC_DOOR_JXL
#include <jxl/encode.h>
#include <openssl/evp.h>
#include <string.h>

#include "host_common/shared_library.h"
#endif

namespace host::door {
namespace {

void AppendBase64(const std::string& bytes, std::string& out) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                     uint8_t(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[v >> 12 & 63];
        out += kDigits[v >> 6 & 63];
        out += kDigits[v & 63];
    }
    size_t left = bytes.size() - i;
    if (left == 0) return;
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 |
                 (left == 2 ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0);
    out += kDigits[v >> 18];
    out += kDigits[v >> 12 & 63];
    out += left == 2 ? kDigits[v >> 6 & 63] : '=';
    out += '=';
}

}  // namespace

void AppendCacheStore(const std::string& name, const std::string& bytes, std::string& out) {
    out += "\x1b_SyncTERM:C;S;";
    out += name;
    out += ';';
    AppendBase64(bytes, out);
    out += "\x1b\\";
}

void AppendDrawJxl(const std::string& name, int top, int zoom, std::string& out) {
    out += "\x1b_SyncTERM:C;DrawJXL;DX=0;DY=" + std::to_string(top) + ";";
    if (zoom > 1) out += "ZX=" + std::to_string(zoom) + ";ZY=" + std::to_string(zoom) + ";";
    out += name;
    out += "\x1b\\";
}

#if PC_DOOR_JXL

namespace {

constexpr int kWidth = 320;

// libjxl and libcrypto are opened by their sonames (PC_JXL_SONAME, PC_CRYPTO_SONAME) when the door
// first asks whether it can draw this way: linked, they and what they need (libhwy, brotli,
// lcms2) would be loaded, and libhwy would time its clock, at every start of the intro.
#define PC_JXL_FUNCTIONS(X)                                                                   \
    X(JxlEncoderCreate) X(JxlEncoderReset) X(JxlEncoderInitBasicInfo)                         \
    X(JxlColorEncodingSetToSRGB) X(JxlEncoderFrameSettingsCreate) X(JxlEncoderSetBasicInfo)   \
    X(JxlEncoderSetColorEncoding) X(JxlEncoderSetFrameLossless)                               \
    X(JxlEncoderFrameSettingsSetOption) X(JxlEncoderAddImageFrame) X(JxlEncoderCloseInput)    \
    X(JxlEncoderProcessOutput)
#define PC_CRYPTO_FUNCTIONS(X) X(EVP_Digest) X(EVP_md5)

struct Libraries {
#define PC_POINTER(name) decltype(&::name) name;
    PC_JXL_FUNCTIONS(PC_POINTER)
    PC_CRYPTO_FUNCTIONS(PC_POINTER)
#undef PC_POINTER
};

struct Loaded {
    bool usable = false;
    std::string missing;
    Libraries functions{};
};

const Loaded& Load() {
    static const Loaded loaded = [] {
        Loaded result;
#define PC_NAME(name) #name,
        static const char* const kJxlNames[] = {PC_JXL_FUNCTIONS(PC_NAME)};
        static const char* const kCryptoNames[] = {PC_CRYPTO_FUNCTIONS(PC_NAME)};
#undef PC_NAME
        constexpr int kJxlCount = int(sizeof kJxlNames / sizeof kJxlNames[0]);
        constexpr int kCryptoCount = int(sizeof kCryptoNames / sizeof kCryptoNames[0]);
        static_assert(sizeof(Libraries) == (kJxlCount + kCryptoCount) * sizeof(void*));
        void* functions[kJxlCount + kCryptoCount];
        result.usable =
            host_common::OpenSharedLibrary(PC_JXL_SONAME, kJxlNames, functions, kJxlCount,
                                           result.missing) &&
            host_common::OpenSharedLibrary(PC_CRYPTO_SONAME, kCryptoNames, functions + kJxlCount,
                                           kCryptoCount, result.missing);
        if (result.usable) memcpy(&result.functions, functions, sizeof functions);
        return result;
    }();
    return loaded;
}

const Libraries& Jxl() { return Load().functions; }

}  // namespace

bool JxlBuilt() { return Load().usable; }

std::string JxlMissing() { return Load().usable ? "" : Load().missing; }

bool EncodeJxlRows(const uint8_t* rgb, int rows, std::string& jxl) {
    static JxlEncoder* encoder = Jxl().JxlEncoderCreate(nullptr);
    if (encoder == nullptr) return false;
    Jxl().JxlEncoderReset(encoder);
    JxlBasicInfo info;
    Jxl().JxlEncoderInitBasicInfo(&info);
    info.xsize = kWidth;
    info.ysize = uint32_t(rows);
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    info.uses_original_profile = JXL_TRUE;  // lossless needs it
    JxlColorEncoding colour;
    Jxl().JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    JxlEncoderFrameSettings* settings = Jxl().JxlEncoderFrameSettingsCreate(encoder, nullptr);
    JxlPixelFormat format = {3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    // Effort 1: a frame has to be ready within a retrace or two.
    if (Jxl().JxlEncoderSetBasicInfo(encoder, &info) != JXL_ENC_SUCCESS ||
        Jxl().JxlEncoderSetColorEncoding(encoder, &colour) != JXL_ENC_SUCCESS ||
        Jxl().JxlEncoderSetFrameLossless(settings, JXL_TRUE) != JXL_ENC_SUCCESS ||
        Jxl().JxlEncoderFrameSettingsSetOption(settings, JXL_ENC_FRAME_SETTING_EFFORT, 1) !=
            JXL_ENC_SUCCESS ||
        Jxl().JxlEncoderAddImageFrame(settings, &format, rgb, size_t(kWidth) * 3 * size_t(rows)) !=
            JXL_ENC_SUCCESS)
        return false;
    Jxl().JxlEncoderCloseInput(encoder);
    jxl.resize(16384);
    size_t used = 0;
    for (;;) {
        uint8_t* next = reinterpret_cast<uint8_t*>(jxl.data()) + used;
        size_t avail = jxl.size() - used;
        JxlEncoderStatus status = Jxl().JxlEncoderProcessOutput(encoder, &next, &avail);
        used = jxl.size() - avail;
        if (status == JXL_ENC_SUCCESS) break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT) return false;
        jxl.resize(jxl.size() * 2);
    }
    jxl.resize(used);
    return true;
}

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    Jxl().EVP_Digest(bytes.data(), bytes.size(), digest, &length, Jxl().EVP_md5(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

#else

bool JxlBuilt() { return false; }
std::string JxlMissing() { return "it was built without libjxl"; }
bool EncodeJxlRows(const uint8_t*, int, std::string&) { return false; }
std::string Md5Hex(const std::string&) { return ""; }

#endif

}  // namespace host::door
