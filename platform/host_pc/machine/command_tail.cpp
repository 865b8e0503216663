// The command tail as DOS hands it to a program, made from the host's command line: the
// arguments in code page 437, as a PC keyboard would have typed them, while a Linux shell
// passes them in UTF-8.
#include "front_end.h"
#include "host_common/cp437.h"
#include "platform/host_pc/board/board.h"

using namespace host::board;
using namespace host::dos;

namespace host::machine {
namespace {

// Stands in the tail for a character that code page 437 has not: the ASCII substitute
// character, a control code, which no DOS name holds, so the name finds no file.
constexpr char kSubstitute = 0x1A;

char32_t lost_character = 0;

// One argument in code page 437. An argument that is no UTF-8 keeps its bytes: a host name in
// another encoding is still found by them.
std::string ArgumentBytes(const std::string& argument) {
    std::string bytes;
    char32_t first_lost = 0;
    for (size_t at = 0; at < argument.size();) {
        char32_t character = 0;
        size_t length = cp437::DecodeUtf8(argument.data() + at, argument.size() - at, character);
        if (length == 0) return argument;
        int byte = character < 0x80 ? int(character) : cp437::FromUnicode(character);
        if (byte < 0) {
            if (first_lost == 0) first_lost = character;
            byte = kSubstitute;
        }
        bytes += char(byte);
        at += length;
    }
    if (lost_character == 0) lost_character = first_lost;
    return bytes;
}

}  // namespace

}  // namespace host::machine

namespace host::board {

using namespace host::machine;

// As COMMAND.COM builds it: the arguments joined by single blanks, with the blank that followed
// the program's name in front, at most 126 bytes.
std::string CommandTailOf(int argc, char** argv) {
    lost_character = 0;
    std::string tail;
    for (int i = 1; i < argc; ++i) tail += " " + ArgumentBytes(argv[i]);
    if (tail.size() > 126) tail.resize(126);
    return tail;
}

}  // namespace host::board

namespace host::machine {

char32_t CommandTailLostCharacter() { return lost_character; }

}  // namespace host::machine
