// libFuzzer target: any bytes read as a driver response file, brought onto
// the plot grid, and read as a driver side file and a --driver argument.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "plots/acoustic.h"
#include "plots/drivers.h"
#include "plots/frd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velkaron::FrdData frd;
    velkaron::FrdError error;
    if (velkaron::parseFrd(bytes, frd, error)) {
        const velkaron::DriverOnGrid grid = velkaron::driverOnGrid(frd);
        if (grid.response.size() != velkaron::PlotFrequencies().size()) __builtin_trap();
    } else if (error.reason.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    velkaron::DriverAssignments drivers{};
    (void)velkaron::parseDriversFile(bytes, "/base", drivers, error);
    velkaron::Way way;
    velkaron::DriverAssignment driver;
    std::string reason;
    (void)velkaron::parseDriverArgument(bytes, way, driver, reason);
    return 0;
}
