// libansilove's own PCBoard reader, for the comparison with bbsview's pictures: renders a
// display file as the library sees it (8 x 16 cells, 80 columns, the code page 437 font).
//   pcboard_png IN OUT.png     exit 0 drawn, 1 the library refused the file
#include <ansilove.h>

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: pcboard_png IN OUT.png\n");
        return 2;
    }
    struct ansilove_ctx context;
    struct ansilove_options options;
    ansilove_init(&context, &options);
    options.bits = 8;
    options.columns = 80;
    options.font = ANSILOVE_FONT_CP437;
    int status = 0;
    if (ansilove_loadfile(&context, argv[1]) != 0 || ansilove_pcboard(&context, &options) != 0 ||
        ansilove_savefile(&context, argv[2]) != 0) {
        fprintf(stderr, "pcboard_png: %s\n", ansilove_error(&context));
        status = 1;
    }
    ansilove_clean(&context);
    return status;
}
