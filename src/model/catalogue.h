// The filter type catalogue: the three type lists and the grammar of names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkaron {

// The type lists in their fixed order; other rules key off positions in them.
const std::vector<std::string>& singleWayTypes();  // 30 names
const std::vector<std::string>& twoWayTypes();     // 106 names
const std::vector<std::string>& threeWayTypes();   // 52 names

// What a type name asks for. Slopes are in dB/Oct; a low-pass has no high
// slope, a high-pass no low slope. The high-pass slope of a band-pass is the
// number before the hyphen.
struct TypeShape {
    bool valid = false;
    int lowSlope = 0;   // l
    int highSlope = 0;  // h
    int shelving = 0;   // 0, 1 or 2
    int lowPoles() const { return lowSlope / 6; }
    int highPoles() const { return highSlope / 6; }
};

// Reads a name of the catalogue's grammar ("BandPass 6-30dB/Oct + Shelving").
// Unknown text gives valid = false.
TypeShape parseTypeName(std::string_view name);

}  // namespace velkaron
