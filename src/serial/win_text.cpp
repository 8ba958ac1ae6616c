/*
 * Converts text between the program's UTF-8 and the Windows API's UTF-16 and turns a
 * GetLastError() code into the system's message. Each conversion calls the API twice: first with
 * no buffer to learn the length, then to fill a string of that length.
 */
#include "serial/win_text.h"

#include <windows.h>

namespace velkaron::serial {

std::wstring wideText(const std::string& utf8) {
    if (utf8.empty()) return {};
    // A conversion that fails reports size 0, which gives an empty string, never a negative
    // length.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string utf8Text(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr,
                            nullptr);
    return utf8;
}

std::string systemMessage(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
    if (text) LocalFree(text);
    // The system's text ends in a full stop and CR LF; those, and any spaces, are cut from the
    // end.
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    // A code the system has no words for, such as 12345, reads "system error 12345".
    if (message.empty()) return "system error " + std::to_string(error);
    return utf8Text(message);
}

}  // namespace velkaron::serial
