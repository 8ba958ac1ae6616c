// libFuzzer target: any bytes read as a firmware HEX file, then the records an
// update would send and their commands.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "device/intel_hex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<velkaron::HexRecord> records, sent;
    if (velkaron::readIntelHex(std::string_view(reinterpret_cast<const char*>(data), size), records)) return 0;
    if (velkaron::selectUpdateRecords(records, sent)) return 0;
    for (const velkaron::HexRecord& r : sent) (void)velkaron::updateCommand(r);
    return 0;
}
