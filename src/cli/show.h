#pragma once

#include <nlohmann/json.hpp>

#include "model/controls.h"

namespace velkaron::cli {

// The window's state as the JSON object `velkaron-cli show` prints.
nlohmann::ordered_json windowJson(const Window& w);

}  // namespace velkaron::cli
