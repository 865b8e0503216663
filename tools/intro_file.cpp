// Reading an intro executable into memory, finding its stamp and trailer, and rewriting them
// in place.
#include "tools/intro_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "hosted/elf_layout.h"
#include "intro/image_checksum.h"
#include "tools/mzexe/mz_header.h"

namespace tools {
namespace {

// The layout by the file's magic; false with a message for neither MZ nor ELF.
bool FindLayout(IntroFile& file, std::string& error) {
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
        file.image_bytes = uint32_t(layout.load_image_bytes);
        file.trailer_offset = uint32_t(layout.linked_bytes);
        return true;
    }
    file.image_bytes = file.trailer_offset = MzLoadImageBytes(bytes.data(), bytes.size());
    if (file.image_bytes != 0) return true;
    error = file.path + ": neither an MZ nor an ELF executable, or its header is damaged";
    return false;
}

std::string SystemError(const std::string& path) { return path + ": " + std::strerror(errno); }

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

bool ReadIntroFile(const std::string& path, IntroFile& file, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = SystemError(path);
        return false;
    }
    file.path = path;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = SystemError(path);
        return false;
    }
    if (file.bytes.size() > 0xFFFFFFFFu) {
        error = path + ": too large for an intro executable";
        return false;
    }
    if (!FindLayout(file, error)) return false;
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
    return trailer;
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

bool ReplaceTrailer(const IntroFile& file, const std::string& text, std::string& error) {
    std::vector<uint8_t> trailer;
    trailer.push_back(uint8_t(text.size()));
    trailer.push_back(uint8_t(text.size() >> 8));
    trailer.insert(trailer.end(), text.begin(), text.end());

    int fd = ::open(file.path.c_str(), O_WRONLY);
    if (fd < 0) {
        error = SystemError(file.path);
        return false;
    }
    bool ok = ::ftruncate(fd, off_t(file.trailer_offset)) == 0 &&
              ::lseek(fd, off_t(file.trailer_offset), SEEK_SET) == off_t(file.trailer_offset) &&
              WriteAll(fd, trailer.data(), trailer.size());
    if (!ok) error = SystemError(file.path);
    if (::close(fd) != 0 && ok) {
        error = SystemError(file.path);
        ok = false;
    }
    return ok;
}

}  // namespace tools
