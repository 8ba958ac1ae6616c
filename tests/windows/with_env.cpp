// Runs a program with environment variables set. Wine hands none of the
// variables whose names begin with QT_ from the Unix environment to the
// programs it starts, so scripts/wine-run.sh passes them through this one.
// usage: with_env.exe NAME=VALUE... -- PROGRAM [ARGUMENT]...
// The exit status is the program's.
#include <windows.h>

#include <string>

namespace {

// One argument as CommandLineToArgvW reads it back.
std::wstring quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring q = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    return q + L"\"";
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr) return 125;
    int i = 1;
    for (; i < count && std::wstring(args[i]) != L"--"; ++i) {
        const std::wstring assignment = args[i];
        const std::size_t eq = assignment.find(L'=');
        if (eq == std::wstring::npos || eq == 0) return 125;
        SetEnvironmentVariableW(assignment.substr(0, eq).c_str(), assignment.substr(eq + 1).c_str());
    }
    if (i + 1 >= count) return 125;
    std::wstring command;
    for (int j = i + 1; j < count; ++j) command += (j > i + 1 ? L" " : L"") + quoted(args[j]);
    LocalFree(args);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 126;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
