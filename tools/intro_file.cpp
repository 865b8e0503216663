// Reading an intro executable into memory, finding its stamp and trailer, and rewriting them
// in place.
#include "tools/intro_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "host_common/elf_layout.h"
#include "host_common/replace_file.h"
#include "intro/board_record.h"
#include "intro/image_checksum.h"
#include "tools/mzexe/mz_header.h"

namespace tools {
namespace {

std::string SystemError(const std::string& path) { return path + ": " + std::strerror(errno); }

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool WriteAll(int fd, const uint8_t* data, size_t count) {
    while (count > 0) {
        ssize_t written = ::write(fd, data, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        count -= size_t(written);
    }
    return true;
}

}  // namespace

bool FindImageLayout(IntroFile& file, std::string& error) {
    const std::vector<uint8_t>& bytes = file.bytes;
    if (elf::IsElf(bytes.data(), bytes.size())) {
        elf::Layout layout;
        bool read = elf::ReadLayout(
            [&bytes](uint64_t offset, void* buffer, size_t count) {
                if (offset > bytes.size() || bytes.size() - offset < count) return false;
                std::memcpy(buffer, bytes.data() + offset, count);
                return true;
            },
            layout, error);
        if (!read) {
            error = file.path + ": " + error;
            return false;
        }
        // The header's offsets are 64-bit: one beyond 4 GiB cannot be this file's, and cut to
        // 32 bits it would put the image's end past the bytes that were read.
        if (layout.linked_bytes > UINT32_MAX) {
            error = file.path + ": its ELF header describes more than 4 GiB of file";
            return false;
        }
        file.image_bytes = uint32_t(layout.load_image_bytes);
        file.trailer_offset = uint32_t(layout.linked_bytes);
        return true;
    }
    file.image_bytes = file.trailer_offset = MzLoadImageBytes(bytes.data(), bytes.size());
    if (file.image_bytes != 0) return true;
    error = file.path + ": neither an MZ nor an ELF executable, or its header is damaged";
    return false;
}

// Executables of this project are far smaller; anything larger is no intro.
constexpr off_t kLargestIntroBytes = 16 * 1024 * 1024;

bool ReadIntroFile(const std::string& path, IntroFile& file, std::string& error) {
    // Never waits for a pipe's writer, and takes only a regular file, read whole.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = SystemError(path);
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = SystemError(path);
    } else if (!S_ISREG(st.st_mode)) {
        error = path + ": not a regular file";
        ok = false;
    } else if (st.st_size > kLargestIntroBytes) {
        error = path + ": too large for an intro executable";
        ok = false;
    }
    if (ok) {
        file.bytes.resize(size_t(st.st_size));
        size_t done = 0;
        while (ok && done < file.bytes.size()) {
            ssize_t n = ::read(fd, file.bytes.data() + done, file.bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = n < 0 ? SystemError(path) : path + ": shorter than its size while it was read";
                ok = false;
            } else {
                done += size_t(n);
            }
        }
        uint8_t more;
        if (ok && ::read(fd, &more, 1) != 0) {
            error = path + ": grew while it was read";
            ok = false;
        }
    }
    ::close(fd);
    if (!ok) return false;
    file.path = path;
    file.mode = st.st_mode & 07777;
    if (!FindImageLayout(file, error)) return false;
    if (file.trailer_offset > file.bytes.size()) {
        error = path + ": shorter (" + std::to_string(file.bytes.size()) +
                " bytes) than the executable its header describes (" +
                std::to_string(file.trailer_offset) + " bytes)";
        return false;
    }
    return true;
}

uint32_t ImageChecksum(const IntroFile& file, uint32_t field_offset) {
    uint32_t crc = 0;
    for (uint32_t at = 0; at < file.image_bytes;) {
        uint16_t count = uint16_t(std::min<uint32_t>(file.image_bytes - at, 0x8000));
        crc = ImageChecksumUpdate(crc, file.bytes.data() + at, count, at, field_offset);
        at += count;
    }
    return crc;
}

std::vector<uint32_t> FindStampTags(const IntroFile& file) {
    std::vector<uint32_t> found;
    const uint8_t* image = file.bytes.data();
    for (uint32_t at = 0; at + sizeof(ImageStamp) <= file.image_bytes; ++at)
        if (std::memcmp(image + at, kImageStampTag, kImageStampTagBytes) == 0) found.push_back(at);
    return found;
}

Trailer ReadTrailer(const IntroFile& file) {
    Trailer trailer;
    size_t at = file.trailer_offset;
    if (file.bytes.size() < at + 2) return trailer;
    trailer.has_length_field = true;
    trailer.length_field = uint16_t(file.bytes[at] | (file.bytes[at + 1] << 8));
    size_t available = file.bytes.size() - at - 2;
    size_t shown = trailer.length_field;
    if (shown > available) shown = available;
    if (shown > kMaxScrollTextBytes) shown = kMaxScrollTextBytes;
    trailer.text.assign(reinterpret_cast<const char*>(file.bytes.data() + at + 2), shown);
    if (shown != trailer.length_field) return trailer;
    size_t record_at = at + 2 + shown;
    size_t record_bytes = std::min<size_t>(file.bytes.size() - record_at, kBoardRecordLargestBytes);
    BoardRecord record;
    trailer.has_record =
        ParseBoardRecord(file.bytes.data() + record_at, uint16_t(record_bytes), record);
    trailer.title = record.title;
    trailer.slogan = record.slogan;
    return trailer;
}

std::string BoardRecordBytes(const std::string& title, const std::string& slogan) {
    if (title.empty() && slogan.empty()) return "";
    uint8_t out[kBoardRecordLargestBytes];
    uint8_t count = FormatBoardRecord(title.c_str(), slogan.c_str(), out);
    return std::string(reinterpret_cast<const char*>(out), count);
}

bool WriteAt(const std::string& path, uint32_t offset, const uint8_t* data, size_t count,
             std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) {
        error = SystemError(path);
        return false;
    }
    bool ok = ::lseek(fd, off_t(offset), SEEK_SET) == off_t(offset) && WriteAll(fd, data, count);
    if (!ok) error = SystemError(path);
    if (::close(fd) != 0 && ok) {
        error = SystemError(path);
        ok = false;
    }
    return ok;
}

bool CheckStamp(const IntroFile& file, std::string& error) {
    std::vector<uint32_t> tags = FindStampTags(file);
    if (tags.size() != 1) {
        error = file.path + ": the stamp's tag occurs " + std::to_string(tags.size()) +
                " times in the load image, not once";
        return false;
    }
    uint32_t field_offset = tags[0] + kImageStampTagBytes;
    if (field_offset + kImageStampFieldBytes > file.image_bytes) {
        error = file.path + ": the stamp's fields lie outside the load image";
        return false;
    }
    uint32_t checksum = ImageChecksum(file, field_offset);
    const uint8_t* field = file.bytes.data() + field_offset;
    if (Le32(field) != field_offset || Le32(field + 4) != checksum) {
        error = file.path + ": the load image does not match its stamp";
        return false;
    }
    return true;
}

bool ReplaceTrailer(const IntroFile& file, const std::string& text, std::string& error,
                    const std::string& record) {
    // Replaced whole by the host's one rule: a failure leaves the intro as it was, and a link at
    // the name becomes the intro itself, with the permissions of the one it was read from.
    host_common::FileReplacement replacement;
    if (!replacement.Begin(file.path, error, file.mode)) return false;
    uint8_t length[2] = {uint8_t(text.size()), uint8_t(text.size() >> 8)};
    if (!WriteAll(replacement.fd(), file.bytes.data(), file.trailer_offset) ||
        !WriteAll(replacement.fd(), length, 2) ||
        !WriteAll(replacement.fd(), reinterpret_cast<const uint8_t*>(text.data()), text.size()) ||
        !WriteAll(replacement.fd(), reinterpret_cast<const uint8_t*>(record.data()), record.size())) {
        error = SystemError(file.path);
        return false;
    }
    std::string warning;
    if (!replacement.Finish(error, warning)) return false;
    if (!warning.empty()) std::cerr << program_invocation_short_name << ": " << warning << "\n";
    return true;
}

}  // namespace tools
