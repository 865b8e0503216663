// introtext: shows and sets the scroll text of an intro executable (Linux ELF or DOS MZ), and
// the board's own title and slogan that the intro draws in place of its built-in ones.
//
//   introtext show FILE               the text as the intro shows it, as UTF-8, and a line end;
//                                     then "title: " and "slogan: " lines when the intro has
//                                     its own ("(built-in)" for one left as built)
//   introtext set FILE TEXT           stores TEXT (UTF-8) as code page 437
//   introtext set FILE --file TEXTFILE   the same with the contents of TEXTFILE ("-": stdin);
//                                     one line end at its end is dropped
//   introtext set FILE [TEXT | --file TEXTFILE] [--title TITLE] [--slogan SLOGAN]
//                                     also the title (at most 10 characters, the width of the
//                                     screen in its lettering) and the slogan (at most 40);
//                                     "" for the built-in one. What is not given is kept.
//
// Exit codes: 0 done; 1 wrong arguments; 2 the file cannot be read whole or written, or is not
// a regular file holding a stamped intro executable (the file is then left as it was); 3 the
// text, title or slogan is refused (not UTF-8, a character without a code page 437 form, a
// control character, too long); 4 (show) the trailer is missing or its length field promises
// more text than the file holds or than 5,000 bytes.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "host_common/cp437.h"
#include "host_common/replace_file.h"
#include "intro/board_record.h"
#include "tools/intro_file.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFile = 2;
constexpr int kExitText = 3;
constexpr int kExitDamagedTrailer = 4;

int Usage() {
    std::cerr << "usage: introtext show FILE\n"
                 "       introtext set FILE TEXT\n"
                 "       introtext set FILE --file TEXTFILE   (- for standard input)\n"
                 "       introtext set FILE [TEXT | --file TEXTFILE] [--title TITLE] [--slogan SLOGAN]\n"
                 "       introtext --version\n";
    return kExitUsage;
}

int Fail(int code, const std::string& message) {
    std::cerr << "introtext: " << message << "\n";
    return code;
}

// A scroll text of 5,000 code page 437 bytes is at most 15,000 bytes of UTF-8 and a line end.
constexpr size_t kLongestTextFileBytes = 15002;

bool ReadTextFile(const std::string& name, std::string& text, std::string& error) {
    int fd = 0;
    if (name != "-") {
        // Only a regular file, opened without waiting: a directory reads as nothing, a pipe or
        // device may never end.
        fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0) ::close(fd);
            error = name + ": cannot be read";
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            error = name + ": not a regular file";
            return false;
        }
    }
    text.assign(size_t(kLongestTextFileBytes + 1), '\0');
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (fd != 0) ::close(fd);
            error = name + ": cannot be read";
            return false;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    if (fd != 0) ::close(fd);
    text.resize(done);
    if (text.size() > size_t(kLongestTextFileBytes)) {
        error = name + ": longer than any scroll text (5000 bytes in code page 437)";
        return false;
    }
    // Editors end a text file with a line end; the scroll text itself has none.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
}

// Only a stamped intro is changed: the stamp must match its load image as the intro checks it,
// so that no other program (another tool of this project included) gets its tail cut.
bool LoadIntro(const std::string& path, tools::IntroFile& file, std::string& error) {
    if (!tools::ReadIntroFile(path, file, error)) return false;
    std::string stamp_error;
    if (!tools::CheckStamp(file, stamp_error)) {
        error = path + ": not an intro executable (" + stamp_error.substr(path.size() + 2) + ")";
        return false;
    }
    return true;
}

int Show(const std::string& path) {
    tools::IntroFile file;
    std::string error;
    if (!LoadIntro(path, file, error)) return Fail(kExitFile, error);
    tools::Trailer trailer = tools::ReadTrailer(file);
    std::cout << cp437::ToUtf8(trailer.text) << "\n";
    if (trailer.has_record) {
        auto own = [](const std::string& text) {
            return text.empty() ? std::string("(built-in)") : cp437::ToUtf8(text);
        };
        std::cout << "title: " << own(trailer.title) << "\n"
                  << "slogan: " << own(trailer.slogan) << "\n";
    }
    if (!trailer.has_length_field)
        return Fail(kExitDamagedTrailer, path + ": has no scroll-text trailer");
    if (trailer.length_field != trailer.text.size())
        return Fail(kExitDamagedTrailer,
                    path + ": the trailer's length field says " +
                        std::to_string(trailer.length_field) + " bytes, the intro shows " +
                        std::to_string(trailer.text.size()));
    return kExitOk;
}

// What a set command changes; a part not given keeps what the intro has.
struct Change {
    bool has_text = false, has_title = false, has_slogan = false;
    std::string text, title, slogan;  // UTF-8 as given
};

// One of the three as code page 437 within its limit, else false and a message.
bool ToIntroText(const std::string& what, const std::string& utf8, size_t limit,
                 const std::string& why, std::string& out, std::string& error) {
    if (!cp437::FromUtf8(utf8, out, error)) {
        if (error.find("control character") != std::string::npos)
            error += ": " + what.substr(4) + " has no line ends or tabs";
        error = what + ": " + error;
        return false;
    }
    if (out.size() > limit) {
        error = what + " has " + std::to_string(out.size()) + why;
        return false;
    }
    return true;
}

int Set(const std::string& path, const Change& change) {
    std::string text, title, slogan, error;
    if (change.has_text &&
        !ToIntroText("the text", change.text, tools::kMaxScrollTextBytes,
                     " bytes in code page 437; the intro holds at most 5000", text, error))
        return Fail(kExitText, error);
    if (change.has_title &&
        !ToIntroText("the title", change.title, kBoardTitleCapacity,
                     " characters; the title's lettering, 32 pixels a character, fits at "
                     "most 10 in the screen's 320",
                     title, error))
        return Fail(kExitText, error);
    if (change.has_slogan &&
        !ToIntroText("the slogan", change.slogan, kBoardSloganCapacity,
                     " characters; the slogan's line, 8 pixels a character, holds at most "
                     "40 in the screen's 320",
                     slogan, error))
        return Fail(kExitText, error);
    tools::IntroFile file;
    if (!LoadIntro(path, file, error)) return Fail(kExitFile, error);
    tools::Trailer trailer = tools::ReadTrailer(file);
    if (!change.has_text) text = trailer.text;
    if (!change.has_title) title = trailer.title;
    if (!change.has_slogan) slogan = trailer.slogan;
    if (!tools::ReplaceTrailer(file, text, error, tools::BoardRecordBytes(title, slogan)))
        return Fail(kExitFile, error);
    return kExitOk;
}

// set FILE [TEXT | --file TEXTFILE] [--title TITLE] [--slogan SLOGAN], at least one of them.
int SetFromArguments(int argc, char** argv) {
    Change change;
    for (int i = 3; i < argc; ++i) {
        std::string word = argv[i];
        bool has_value = i + 1 < argc;
        if (word == "--file" && has_value && !change.has_text) {
            std::string error;
            if (!ReadTextFile(argv[++i], change.text, error)) return Fail(kExitFile, error);
            change.has_text = true;
        } else if (word == "--title" && has_value && !change.has_title) {
            change.title = argv[++i];
            change.has_title = true;
        } else if (word == "--slogan" && has_value && !change.has_slogan) {
            change.slogan = argv[++i];
            change.has_slogan = true;
        } else if (word.rfind("--", 0) != 0 && !change.has_text) {
            change.text = word;
            change.has_text = true;
        } else {
            return Usage();
        }
    }
    if (!change.has_text && !change.has_title && !change.has_slogan) return Usage();
    return Set(argv[2], change);
}

}  // namespace

int main(int argc, char** argv) {
    host_common::WritesFailPastSizeLimit();
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "introtext " TOOLS_VERSION " (the scroll text of the TAVORI BBS logon intro), for Linux\n"
                     "Freeware: copy and share it.\n";
        return kExitOk;
    }
    if (argc == 3 && std::string(argv[1]) == "show") return Show(argv[2]);
    // A lone TEXT is the text, even one that starts with "--".
    if (argc == 4 && std::string(argv[1]) == "set") {
        Change change;
        change.has_text = true;
        change.text = argv[3];
        return Set(argv[2], change);
    }
    if (argc >= 5 && std::string(argv[1]) == "set") return SetFromArguments(argc, argv);
    return Usage();
}
