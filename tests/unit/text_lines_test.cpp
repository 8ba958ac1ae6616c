// The line reader under the driver list, FRD and HEX readers: the numbers a
// message gives are the ones a text editor shows, whatever ends the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text_lines.h"

using velkaron::TextLines;

namespace {

// Drains the reader and copies each line into its own string, so the lines stay valid after the
// reader is gone. The matching entry in numbers is the line number the reader reports right after
// that line, so both vectors line up index by index.
std::vector<std::string> readAll(std::string_view text, TextLines::Ends ends, std::vector<int>* numbers) {
    TextLines lines(text, ends);
    std::vector<std::string> out;
    std::string_view line;
    while (lines.next(line)) {
        out.emplace_back(line);
        numbers->push_back(lines.number());
    }
    return out;
}

}  // namespace

TEST(TextLines, EachLineEndCountsOneLine) {
    using E = TextLines::Ends;
    // Under LineFeed only LF ends a line, and a CR just before it is dropped. Under AnyNewline a
    // lone CR also ends a line, while CR LF still counts once, so "a\r\n\r\nb" gives three lines
    // rather than five.
    const struct {
        const char* what;
        std::string text;
        E ends;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF", "a\nb\n", E::LineFeed, {"a", "b"}},
        {"CR LF, the CR dropped", "a\r\nb\r\n", E::LineFeed, {"a", "b"}},
        {"no end after the last line", "a\nb", E::LineFeed, {"a", "b"}},
        {"empty lines are lines", "\n\na\n", E::LineFeed, {"", "", "a"}},
        {"a lone CR is no line end here", "a\rb\n", E::LineFeed, {"a\rb"}},
        {"a lone CR ends a line", "a\rb\rc", E::AnyNewline, {"a", "b", "c"}},
        {"CR LF is one end, not two", "a\r\n\r\nb", E::AnyNewline, {"a", "", "b"}},
        {"mixed", "a\nb\r\nc\rd", E::AnyNewline, {"a", "b", "c", "d"}},
        {"nothing", "", E::AnyNewline, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> numbers;
        EXPECT_EQ(readAll(c.text, c.ends, &numbers), c.lines);
        // Numbers must run 1, 2, 3 with no gap, so a CR LF counted as two ends would show up as a
        // skipped number. The empty text returns no lines, so nothing is checked for it.
        for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
    }
}
