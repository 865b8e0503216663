// SyncTERM's way of drawing pictures: a JPEG XL file stored in the terminal's cache for the
// board (APC SyncTERM:C;S), then drawn from there at a zoom (APC SyncTERM:C;DrawJXL). The
// cache lists its files with their MD5 sums (APC SyncTERM:C;L), so a file the caller's
// terminal already holds is not sent again. Built only with libjxl and OpenSSL's libcrypto,
// which are loaded when the door first asks for this way of drawing.
#pragma once

#include <stdint.h>

#include <string>

namespace host::door {

// Whether this build can draw this way: built with libjxl and libcrypto, and both load (on
// the first call). No other function of JPEG XL here may be called before it has said true.
bool JxlBuilt();
// Why it cannot, when JxlBuilt() says false.
std::string JxlMissing();

// rows rows of 320 RGB pixels (8 bits a component) as a lossless JPEG XL file; false when the
// encoder fails.
bool EncodeJxlRows(const uint8_t* rgb, int rows, std::string& jxl);

// The MD5 sum of bytes in lower-case hex, as the cache lists it.
std::string Md5Hex(const std::string& bytes);

// APC SyncTERM:C;S;name;base64 ST
void AppendCacheStore(const std::string& name, const std::string& bytes, std::string& out);
// APC SyncTERM:C;DrawJXL;DX=0;DY=top;ZX=zoom;ZY=zoom;name ST
void AppendDrawJxl(const std::string& name, int top, int zoom, std::string& out);

}  // namespace host::door
