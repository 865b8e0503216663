// What the host PC keeps for a program's front end: the notes the program hands over
// (NoteRunContext), in order, for the front end alone knows what their topics mean, and DOS
// names as host paths.
#include "front_end.h"
#include "platform/host_pc/dos/dos.h"
#include "platform/pc.h"

using namespace host::board;
using namespace host::dos;

namespace host::machine {
namespace {

std::vector<RunNote>& Notes() {
    static std::vector<RunNote> notes;
    return notes;
}

}  // namespace

const std::vector<RunNote>& RunNotes() { return Notes(); }

std::string HostPathOfDosName(const std::string& dos_name) {
    ResolvedName resolved;
    if (ResolveName(dos_name.c_str(), resolved) != 0) return "";
    return AbsoluteHostPath(HostPathOf(resolved));
}

}  // namespace host::machine

using namespace host::machine;

void NoteRunContext(uint8_t topic, int32_t number, const char* bytes, uint16_t count_bytes) {
    host::board::BusAccess();
    Notes().push_back(RunNote{topic, number, std::string(bytes ? bytes : "", bytes ? count_bytes : 0)});
}
