// mzexe: turns a linked tiny-model program (ELF32) into a DOS executable with an MZ header.
// Usage: mzexe PROGRAM.elf PROGRAM.EXE   (prints the load image and memory sizes)
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/mzexe/elf_image.h"
#include "tools/mzexe/mz_header.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "mzexe " TOOLS_VERSION " (the DOS build's MZ header writer, a build tool), for Linux\n"
                     "Freeware: copy and share it.\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: mzexe PROGRAM.elf PROGRAM.EXE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "mzexe: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string elf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string image, error;
    TinyLayout layout{};
    std::string header;
    if (!ReadTinyElf(elf, image, layout, error) ||
        (header = MakeMzHeader(layout, error)).empty()) {
        std::cerr << "mzexe: " << argv[1] << ": " << error << "\n";
        return 1;
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << header << image;
    out.close();
    if (!out) {
        std::cerr << "mzexe: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << argv[2] << ": load image " << header.size() + image.size() << " bytes (code and data "
              << image.size() << "), memory " << layout.memory_bytes << " bytes, "
              << ExtraParagraphs(layout) << " paragraphs beyond the image\n";
    return 0;
}
