// The Text value: bytes in text memory, copied on copy, given back on destruction.
#include "console.h"
#include "support_internal.h"

Text::Text(const char* bytes, int32_t length) {
    if (length > kMaximumTextLength) RaiseError(15);
    if (length <= 0) return;
    bytes_ = AllocateTextMemory(size_t(length));
    CopyNearBytes(bytes_, bytes, size_t(length));
    length_ = length;
}

Text::Text(const Text& other) : Text(other.bytes_, other.length_) {}

Text::Text(Text&& other) : bytes_(other.bytes_), length_(other.length_) {
    other.bytes_ = nullptr;
    other.length_ = 0;
}

Text& Text::operator=(const Text& other) {
    if (this == &other) return *this;
    Text copy(other);
    return *this = static_cast<Text&&>(copy);
}

Text& Text::operator=(Text&& other) {
    if (this == &other) return *this;
    FreeTextMemory(bytes_);
    bytes_ = other.bytes_;
    length_ = other.length_;
    other.bytes_ = nullptr;
    other.length_ = 0;
    return *this;
}

Text::~Text() { FreeTextMemory(bytes_); }

void Text::Append(const char* bytes, int32_t count) {
    if (count <= 0) return;
    int32_t new_length = length_ + count;
    if (new_length > kMaximumTextLength) RaiseError(15);
    if (bytes_ != nullptr && GrowTextMemory(bytes_, size_t(new_length))) {
        CopyNearBytes(bytes_ + length_, bytes, size_t(count));
    } else {
        // The old bytes are given back only after the copy: the appended bytes may be among them.
        char* grown = AllocateTextMemory(size_t(new_length));
        if (length_ > 0) CopyNearBytes(grown, bytes_, size_t(length_));
        CopyNearBytes(grown + length_, bytes, size_t(count));
        FreeTextMemory(bytes_);
        bytes_ = grown;
    }
    length_ = new_length;
}
