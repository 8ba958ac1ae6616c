/*
 * Keeps the installed translator in an atomic pointer that trText reads on each call, falling back
 * to the English text when none is set. fillText fills %1 to %9 placeholders in one pass.
 */
#include "model/translation.h"

#include <atomic>
#include <vector>

namespace velkaron {

namespace {
std::atomic<Translator> installed{nullptr};
}

void setTranslator(Translator translator) { installed.store(translator); }

std::string trText(const char* context, const char* text) {
    const Translator translator = installed.load();
    return translator ? translator(context, text) : std::string(text);
}

std::string fillText(const std::string& text, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> args(arguments);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%1 of %2" with "3" and "5" gives "3 of 5"; a "%3" with only two arguments, a "%0" or a
        // "%%" is copied as it stands.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < args.size()) {
                out += args[index];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace velkaron
