// Which search FindLineEnds uses on the host: the fastest vector pass the machine has, the SSE2
// one, or the portable one, so that tests and fuzz targets hold each to the same answers.
#pragma once

#include "platform/pc_probe.h"

namespace host::machine {

enum class LineEndSearch : uint8_t { kFastest, kSse2, kPortable };
void UseLineEndSearch(LineEndSearch search);
// True when this build has a vector pass (x86-64: always).
bool VectorLineEndSearchBuilt();

}  // namespace host::machine
