/*
 * Tests filling %N placeholders and the translator hook. fillText replaces each %N with the Nth
 * argument in a single pass, so a %2 inside an argument stays as written. A %N with no matching
 * argument and a trailing % are also kept. trText returns the source text until setTranslator
 * installs a function.
 */
#include "model/translation.h"

#include <gtest/gtest.h>

namespace velkaron {
namespace {

TEST(Translation, fillTextPutsEachArgumentInItsPlaceOnce) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {"Downloaded the configuration of %1", {"/dev/ttyUSB0"}, "Downloaded the configuration of /dev/ttyUSB0"},
        {"%2 of %1", {"6", "3"}, "3 of 6"},
        {"%1 %1", {"x"}, "x x"},
        {"an argument %1 holding %2", {"%2", "y"}, "an argument %2 holding y"},  // one pass
        {"100% sure, %3 missing", {"a"}, "100% sure, %3 missing"},                // no argument: kept
        {"ends with %", {}, "ends with %"},
    };
    for (const auto& c : cases) {
        std::string got;
        // fillText takes a braced list, so the number of arguments is chosen by this switch. No
        // case here has more than two.
        switch (c.args.size()) {
        case 0: got = fillText(c.text, {}); break;
        case 1: got = fillText(c.text, {c.args[0]}); break;
        default: got = fillText(c.text, {c.args[0], c.args[1]}); break;
        }
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

// Ignores the context and appends "!", so translated text can be told apart from the source.
std::string shouting(const char*, const char* text) { return std::string(text) + "!"; }

TEST(Translation, textsStayAsWrittenUntilTheWindowInstallsATranslator) {
    EXPECT_EQ(trText("Download", "Downloaded"), "Downloaded");
    setTranslator(shouting);
    EXPECT_EQ(trText("Download", "Downloaded"), "Downloaded!");
    // The translator is global state; clearing it brings back the source text and keeps it from
    // reaching later tests.
    setTranslator(nullptr);
    EXPECT_EQ(trText("Download", "Downloaded"), "Downloaded");
}

}  // namespace
}  // namespace velkaron
