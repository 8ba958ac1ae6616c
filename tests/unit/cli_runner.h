// Runs the built velkaron-cli as a user would, capturing what it prints.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <thread>
#else
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velkaron::test {

struct CliRun {
    int status;
    std::string out, err;
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurpFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What a run of velkaron-cli gets besides its arguments.
struct CliInput {
    std::string pipedFile;    // a file whose bytes reach standard input through a pipe; empty: no input
    std::string environment;  // NAME=VALUE for the run
};

inline CliInput pipedFrom(const std::string& file) {
    CliInput input;
    input.pipedFile = file;
    return input;
}
inline CliInput withEnvironment(const std::string& assignment) {
    CliInput input;
    input.environment = assignment;
    return input;
}

// The status of a run that was stopped because it took too long (that of
// timeout(1)): a run that hangs fails its test instead of hanging the suite.
constexpr int kTimedOut = 124;

#ifndef _WIN32

// Runs velkaron-cli with `args`; standard output and error go through files
// in `dir`.
inline CliRun runCli(const std::filesystem::path& dir, const std::vector<std::string>& args,
                     const CliInput& input = {}) {
    std::string command;
    if (!input.pipedFile.empty()) command += "cat " + shellQuote(input.pipedFile) + " | ";
    command += "env " + (input.environment.empty() ? "" : shellQuote(input.environment) + " ");
    command += "timeout -k 5 30 " + shellQuote(VELKARON_CLI);
    for (const std::string& a : args) command += " " + shellQuote(a);
    command += " >" + shellQuote((dir / "stdout").string()) + " 2>" + shellQuote((dir / "stderr").string());
    if (input.pipedFile.empty()) command += " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurpFile(dir / "stdout"), slurpFile(dir / "stderr")};
}

#else

inline std::wstring wideFromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// One argument as the program's CommandLineToArgvW reads it back: quoted
// when it holds a blank or a quote, with the backslashes before a quote
// doubled.
inline std::wstring windowsQuote(const std::wstring& arg) {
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

// The same on Windows: the program started with CreateProcessW, its output
// into the two files, its input a pipe fed with the file's bytes (or the
// NUL device), and stopped after 30 s.
inline CliRun runCli(const std::filesystem::path& dir, const std::vector<std::string>& args,
                     const CliInput& input = {}) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto create = [&](const std::filesystem::path& p) {
        return CreateFileW(p.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE out = create(dir / "stdout");
    HANDLE err = create(dir / "stderr");
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE feed = INVALID_HANDLE_VALUE;
    if (input.pipedFile.empty()) {
        in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    } else {
        CreatePipe(&in, &feed, &inherit, 0);
        SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);
    }
    std::wstring command = windowsQuote(wideFromUtf8(VELKARON_CLI));
    for (const std::string& a : args) command += L" " + windowsQuote(wideFromUtf8(a));

    // The assignment holds for this one run.
    std::wstring name, value, saved;
    bool hadValue = false;
    if (const std::size_t eq = input.environment.find('='); eq != std::string::npos) {
        name = wideFromUtf8(input.environment.substr(0, eq));
        value = wideFromUtf8(input.environment.substr(eq + 1));
        wchar_t buffer[32768];
        const DWORD n = GetEnvironmentVariableW(name.c_str(), buffer, 32768);
        hadValue = n > 0 && n < 32768;
        if (hadValue) saved.assign(buffer, n);
        SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // Under wine a start may fail for a moment while the wine server is busy
    // with other tests' processes: a start that fails is tried again, and the
    // last failure's code is kept for the test's message.
    bool started = false;
    DWORD startError = 0;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) Sleep(250);
        started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                 &process) != 0;
        if (!started) startError = GetLastError();
    }
    if (!name.empty()) SetEnvironmentVariableW(name.c_str(), hadValue ? saved.c_str() : nullptr);
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);

    std::thread writer;
    if (feed != INVALID_HANDLE_VALUE) {
        writer = std::thread([&] {
            const std::string bytes = slurpFile(input.pipedFile);
            DWORD written = 0;
            if (started) WriteFile(feed, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            CloseHandle(feed);
        });
    }
    int status = -1;
    if (started) {
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, kTimedOut);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (writer.joinable()) writer.join();
    std::string errText = slurpFile(dir / "stderr");
    if (!started) errText += "(velkaron-cli could not be started: error " + std::to_string(startError) + ")\n";
    return {status, slurpFile(dir / "stdout"), errText};
}

#endif

}  // namespace velkaron::test
