// Texts between the program (UTF-8) and the Windows API (UTF-16), and the
// system's own words for an error code. Windows only.
#pragma once

#include <string>

namespace velkaron::serial {

std::wstring wideText(const std::string& utf8);
std::string utf8Text(const std::wstring& wide);
// "Access is denied": the system's message for a GetLastError() code,
// without the full stop and line end it comes with.
std::string systemMessage(unsigned long error);

}  // namespace velkaron::serial
