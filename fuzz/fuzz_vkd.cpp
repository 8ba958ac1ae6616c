// libFuzzer target: any bytes opened as a configuration file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/vkd.h"
#include "model/reactions.h"
#include "plots/response.h"

namespace {

class Quiet : public velkaron::RecordingEffects {
public:
    void notify(const velkaron::Message&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Quiet fx;
    velkaron::Window w = velkaron::freshWindow(fx);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    velkaron::readLinesIntoWindow(w, velkaron::splitLines(bytes), fx);
    (void)velkaron::computeResponse(w);
    (void)velkaron::joinVkdLines(velkaron::windowToLines(w));
    return 0;
}
