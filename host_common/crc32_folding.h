// CRC-32 on the host (Crc32Carry of intro/crc32.h): folded 64 bytes a step with carry-less
// multiplication where an x86-64 processor has it, the portable steps elsewhere.
#pragma once

namespace host::crc32 {

// Whether Crc32Carry folds on this processor (PCLMULQDQ), or takes the portable steps.
bool Folds();

}  // namespace host::crc32
