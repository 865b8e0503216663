// Reads a capture setting (the syntax is in capture.h).
#include "capture.h"

#include <stdio.h>

#include <algorithm>

namespace host::capture {
namespace {

constexpr uint32_t kMostFrames = 10'000'000;  // two days of retraces: surely a typing error

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

bool ParseNumber(const std::string& text, uint32_t lowest, uint32_t highest, uint32_t& value) {
    if (text.empty() || text.size() > 9) return false;
    uint32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + uint32_t(c - '0');
    }
    if (number < lowest || number > highest) return false;
    value = number;
    return true;
}

// "1,2,10-12" -> 1 2 10 11 12
bool ParseFrameList(const std::string& text, std::vector<uint32_t>& frames) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string item = Trim(text.substr(start, comma == std::string::npos ? comma : comma - start));
        size_t dash = item.find('-');
        uint32_t first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!ParseNumber(item, 0, kMostFrames, first)) return false;
            last = first;
        } else if (!ParseNumber(Trim(item.substr(0, dash)), 0, kMostFrames, first) ||
                   !ParseNumber(Trim(item.substr(dash + 1)), 0, kMostFrames, last) || last < first ||
                   last - first > 100'000) {
            return false;
        }
        for (uint32_t f = first; f <= last; ++f) frames.push_back(f);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return true;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    if (directory.empty() || directory == ".") return name;
    return directory + "/" + name;
}

}  // namespace

bool CaptureOptions::WantsPng(uint32_t frame) const {
    return std::binary_search(png_frames.begin(), png_frames.end(), frame);
}

bool CaptureOptions::WantsRaw(uint32_t frame) const {
    return std::binary_search(raw_frames.begin(), raw_frames.end(), frame);
}

std::string CaptureOptions::FramePath(uint32_t frame, const char* extension) const {
    char name[40];
    snprintf(name, sizeof name, "frame-%04u.%s", unsigned(frame), extension);
    return JoinPath(directory, name);
}

std::string CaptureOptions::GifPath() const { return JoinPath(directory, gif_path); }

bool ParseCaptureOptions(const std::string& setting, CaptureOptions& options, std::string& error) {
    CaptureOptions parsed;
    bool frames_given = false;
    size_t start = 0;
    while (start <= setting.size()) {
        size_t semicolon = setting.find(';', start);
        std::string item = Trim(setting.substr(
            start, semicolon == std::string::npos ? semicolon : semicolon - start));
        start = semicolon == std::string::npos ? setting.size() + 1 : semicolon + 1;
        if (item.empty()) continue;

        size_t equals = item.find('=');
        if (equals == std::string::npos) {
            error = "\"" + item + "\" is not name=value";
            return false;
        }
        std::string name = Trim(item.substr(0, equals));
        std::string value = Trim(item.substr(equals + 1));
        uint32_t number = 0;
        if (name == "frames") {
            if (!ParseNumber(value, 1, kMostFrames, number)) {
                error = "frames= needs a number from 1 to 10000000, not \"" + value + "\"";
                return false;
            }
            parsed.frames = number;
            frames_given = true;
        } else if (name == "png" || name == "raw") {
            if (!ParseFrameList(value, name == "png" ? parsed.png_frames : parsed.raw_frames)) {
                error = name + "= needs frame numbers and ranges such as 1,2,10-12, not \"" +
                        value + "\"";
                return false;
            }
        } else if (name == "gif") {
            if (value.empty()) {
                error = "gif= needs a file name";
                return false;
            }
            parsed.gif_path = value;
        } else if (name == "gifdelay") {
            if (!ParseNumber(value, 1, 655, number)) {
                error = "gifdelay= needs hundredths of a second from 1 to 655, not \"" + value +
                        "\"";
                return false;
            }
            parsed.gif_delay_cs = uint16_t(number);
        } else if (name == "dir") {
            if (value.empty()) {
                error = "dir= needs a folder";
                return false;
            }
            parsed.directory = value;
        } else if (name == "key") {
            if (value != "start") {
                error = "key= knows only \"start\", not \"" + value + "\"";
                return false;
            }
            parsed.key_at_start = true;
        } else {
            error = "unknown setting \"" + name + "\" (known: frames png raw gif gifdelay dir key)";
            return false;
        }
    }

    uint32_t highest = 0;
    if (!parsed.png_frames.empty()) highest = parsed.png_frames.back();
    if (!parsed.raw_frames.empty()) highest = std::max(highest, parsed.raw_frames.back());
    if (!frames_given) {
        if (highest == 0 && !parsed.key_at_start) {
            error = "frames= is missing (how many frames the run lasts)";
            return false;
        }
        parsed.frames = std::max<uint32_t>(highest, 1);
    } else if (highest > parsed.frames) {
        error = "frame " + std::to_string(highest) + " comes after the last frame (frames=" +
                std::to_string(parsed.frames) + ")";
        return false;
    }
    options = parsed;
    return true;
}

}  // namespace host::capture
