// The lines of a text file, one at a time, each with its number from 1: the
// one line reader of the driver list, the FRD files and the firmware's HEX
// files, so that a message names the same line a text editor shows.
#pragma once

#include <cstddef>
#include <string_view>

namespace velkaron {

class TextLines {
public:
    enum class Ends {
        LineFeed,    // LF ends a line; a CR before it is dropped
        AnyNewline,  // CR LF, LF or a lone CR ends a line
    };

    explicit TextLines(std::string_view text, Ends ends = Ends::LineFeed) : text_(text), ends_(ends) {}

    // The next line, without its line end; false after the last.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = ends_ == Ends::AnyNewline ? text_.find_first_of("\r\n", pos_) : text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (ends_ == Ends::AnyNewline) {
            if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++pos_;
        } else if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++number_;
        return true;
    }
    // The number of the line `next` gave last (0 before the first).
    int number() const { return number_; }

private:
    std::string_view text_;
    Ends ends_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

}  // namespace velkaron
