// PNG output through libansilove. Its PCBoard reader does not follow the rules of @X codes as
// boards apply them (no save and restore, bright backgrounds instead of blink, every "@" of
// the text dropped, lower-case digits refused as a format error), so the picture goes to
// libansilove already interpreted: as a binary screen, character and attribute a cell, which
// it draws with its VGA font and palette. Its binary reader takes background 8 for dark grey
// even without iCE colours, so the blink bit is cleared here and iCE colours are always on.
#include "tools/bbsview/png.h"

#include <errno.h>
#include <string.h>
#include <sys/mman.h>

#include <ansilove.h>

namespace bbsview {

bool RenderPng(const Picture& picture, bool ice, std::string& png, std::string& error) {
    struct ansilove_ctx context;
    struct ansilove_options options;
    if (ansilove_init(&context, &options) != 0) {
        error = "libansilove cannot be initialised";
        return false;
    }
    options.bits = 8;
    options.columns = kColumns;
    options.font = ANSILOVE_FONT_CP437;
    options.icecolors = true;

    // The screen lies in a mapping of its own, as a file loaded by libansilove would, so that
    // ansilove_clean releases it the same way.
    size_t length = picture.cells.size() * 2;
    void* screen = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (screen == MAP_FAILED) {
        error = std::string("no memory for the picture: ") + strerror(errno);
        return false;
    }
    uint8_t* bytes = static_cast<uint8_t*>(screen);
    for (size_t i = 0; i < picture.cells.size(); ++i) {
        bytes[2 * i] = picture.cells[i].character;
        bytes[2 * i + 1] = ice ? picture.cells[i].attribute : picture.cells[i].attribute & 0x7F;
    }
    context.buffer = bytes;
    context.maplen = context.length = length;

    bool drawn = ansilove_binary(&context, &options) == 0 && context.png.buffer != nullptr;
    if (drawn) {
        png.assign(reinterpret_cast<const char*>(context.png.buffer), size_t(context.png.length));
    } else {
        const char* reason = ansilove_error(&context);
        error = std::string("libansilove cannot draw the picture: ") + (reason ? reason : "unknown error");
    }
    ansilove_clean(&context);
    return drawn;
}

}  // namespace bbsview
