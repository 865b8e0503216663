// Which search FindLineEnds uses on the host: the vector pass where the machine has one, or the
// portable one, so that tests and fuzz targets hold both to the same answers.
#pragma once

#include "platform/pc.h"

namespace host {

enum class LineEndSearch : uint8_t { kFastest, kPortable };
void UseLineEndSearch(LineEndSearch search);
// True when this build has a vector pass (x86-64: always).
bool VectorLineEndSearchBuilt();

}  // namespace host
