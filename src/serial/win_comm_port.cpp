#include "serial/win_comm_port.h"

// <windows.h> before any header that includes parts of it.
#include <windows.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWinEventNotifier>
#include <algorithm>
#include <array>

#include "model/translation.h"
#include "serial/comm_port_name.h"
#include "serial/win_text.h"

namespace velkaron::serial {

namespace {

// The read ends this long after the last byte came: at 19200 baud about ten
// characters' time, more than any pause inside a line, far less than the
// device's time to answer.
constexpr DWORD kReadIntervalMs = 5;
// What one read takes at most; a longer dump is read in pieces.
constexpr DWORD kReadSize = 4096;
// A write ends within this, plus a little for each byte: the port has no
// flow control, so only a driver that has lost its device takes longer.
constexpr DWORD kWriteTimeoutMs = 2000;
constexpr DWORD kWriteTimeoutPerByteMs = 2;

HANDLE noHandle() {
    return INVALID_HANDLE_VALUE;
}

}  // namespace

struct WinCommPort::Handles {
    HANDLE port = noHandle();
    HANDLE written = nullptr;      // the write's event
    HANDLE interrupted = nullptr;  // set by interrupt()
};

// A read in flight. The system writes into it until the read ends, so it
// lives on until then, even past close() when the driver does not end a
// cancelled read at once.
struct WinCommPort::PendingRead {
    OVERLAPPED overlapped{};
    std::array<char, kReadSize> buffer{};
    PendingRead() { overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~PendingRead() {
        if (overlapped.hEvent) CloseHandle(overlapped.hEvent);
    }
    PendingRead(const PendingRead&) = delete;
    PendingRead& operator=(const PendingRead&) = delete;
};

WinCommPort::WinCommPort() : handles_(std::make_unique<Handles>()) {
    handles_->written = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    handles_->interrupted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

WinCommPort::~WinCommPort() {
    close();
    if (handles_->written) CloseHandle(handles_->written);
    if (handles_->interrupted) CloseHandle(handles_->interrupted);
}

OpenFailure openFailureFor(unsigned long error) {
    OpenFailure failure;
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            failure.kind = OpenFailure::Kind::NotFound;
            failure.reason = systemMessage(error);
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            // Windows opens a COM port for one program at a time and says
            // "Access is denied" to the next: the port is in use, which the
            // message says in plain words instead.
            failure.kind = OpenFailure::Kind::Busy;
            failure.cure = trText("Serial", "Close the program that has it open, then try again.");
            break;
        default:
            failure.kind = OpenFailure::Kind::Other;
            failure.reason = systemMessage(error);
            break;
    }
    return failure;
}

bool WinCommPort::open(const std::string& name, OpenFailure& failure) {
    close();
    failure_.clear();
    received_.clear();
    const std::wstring path = wideText(commDevicePath(name));
    HANDLE port = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        failure = openFailureFor(GetLastError());
        return false;
    }

    // 19200 baud, 8 data bits, no parity, 1 stop bit, no flow control; DTR
    // and RTS raised as a POSIX system raises them when it opens a port.
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    bool set = GetCommState(port, &dcb) != 0;
    if (set) {
        dcb.BaudRate = CBR_19200;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        dcb.fAbortOnError = FALSE;
        set = SetCommState(port, &dcb) != 0;
    }
    if (!set) {
        const DWORD error = GetLastError();
        CloseHandle(port);
        failure.kind = OpenFailure::Kind::Other;
        failure.reason =
            fillText(trText("Serial", "it does not take 19200 baud, 8 data bits, no parity, 1 stop bit (%1)"),
                     {systemMessage(error)});
        return false;
    }
    SetupComm(port, kReadSize, kReadSize);
    // Nothing left over from before counts as an answer.
    PurgeComm(port, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
    handles_->port = port;
    return true;
}

void WinCommPort::close() {
    if (handles_->port == INVALID_HANDLE_VALUE) return;
    if (read_) {
        CancelIoEx(handles_->port, &read_->overlapped);
        // A cancelled read ends at once on Windows; should a driver keep it,
        // its own total time-out ends it, and the buffer it writes into
        // lives on with the pending read.
        if (WaitForSingleObject(read_->overlapped.hEvent, 1000) == WAIT_OBJECT_0) {
            DWORD n = 0;
            GetOverlappedResult(handles_->port, &read_->overlapped, &n, FALSE);
        } else {
            new std::shared_ptr<PendingRead>(read_);  // left to the system, on purpose
        }
        read_.reset();
    }
    CloseHandle(handles_->port);
    handles_->port = INVALID_HANDLE_VALUE;
}

bool WinCommPort::isOpen() const {
    return handles_->port != INVALID_HANDLE_VALUE;
}

void WinCommPort::lost(const char* what, unsigned long error) {
    if (failure_.empty())
        failure_ = fillText(trText("Serial", "%1: %2"), {trText("Serial", what), systemMessage(error)});
}

bool WinCommPort::write(std::string_view bytes) {
    if (!isOpen() || !failure_.empty()) return false;
    OVERLAPPED overlapped{};
    overlapped.hEvent = handles_->written;
    DWORD written = 0;
    if (!WriteFile(handles_->port, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        lost(VK_TRANSLATE_NOOP("Serial", "the port did not take the bytes"), GetLastError());
        return false;
    }
    // The write time-outs bound this wait.
    if (!GetOverlappedResult(handles_->port, &overlapped, &written, TRUE)) {
        lost(VK_TRANSLATE_NOOP("Serial", "the port did not take the bytes"), GetLastError());
        return false;
    }
    return written == bytes.size();
}

bool WinCommPort::takeFinishedRead() {
    if (!read_ || WaitForSingleObject(read_->overlapped.hEvent, 0) != WAIT_OBJECT_0) return false;
    DWORD n = 0;
    const bool done = GetOverlappedResult(handles_->port, &read_->overlapped, &n, FALSE) != 0;
    const DWORD error = done ? ERROR_SUCCESS : GetLastError();
    // A read whose total time-out passed ends with what it got: without an
    // error on Windows, with ERROR_TIMEOUT under wine.
    if (done || error == ERROR_TIMEOUT)
        received_.append(read_->buffer.data(), n);
    else if (error != ERROR_OPERATION_ABORTED)
        lost(VK_TRANSLATE_NOOP("Serial", "the port stopped reading"), error);
    read_.reset();
    return true;
}

std::string WinCommPort::read() {
    if (!isOpen()) return {};
    takeFinishedRead();
    if (!read_ && failure_.empty()) {
        // Bytes the system holds that no read has asked for yet: a read of
        // exactly that many ends at once.
        DWORD errors = 0;
        COMSTAT status{};
        if (ClearCommError(handles_->port, &errors, &status) && status.cbInQue > 0) {
            startRead(Clock::now() + std::chrono::milliseconds(kReadIntervalMs * 10), status.cbInQue);
            if (read_) WaitForSingleObject(read_->overlapped.hEvent, kReadIntervalMs * 10);
            takeFinishedRead();
        }
    }
    std::string bytes;
    bytes.swap(received_);
    return bytes;
}

void WinCommPort::startRead(Clock::time_point deadline, unsigned long size) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = kReadIntervalMs;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    // Below MAXDWORD, which means something else in these fields.
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(std::min<long long>(left, 24LL * 3600 * 1000));
    timeouts.WriteTotalTimeoutMultiplier = kWriteTimeoutPerByteMs;
    timeouts.WriteTotalTimeoutConstant = kWriteTimeoutMs;
    if (!SetCommTimeouts(handles_->port, &timeouts)) {
        lost(VK_TRANSLATE_NOOP("Serial", "the port stopped reading"), GetLastError());
        return;
    }
    auto pending = std::make_shared<PendingRead>();
    if (!pending->overlapped.hEvent) {
        lost(VK_TRANSLATE_NOOP("Serial", "the port stopped reading"), GetLastError());
        return;
    }
    if (ReadFile(handles_->port, pending->buffer.data(), std::min<DWORD>(size, kReadSize), nullptr,
                 &pending->overlapped) ||
        GetLastError() == ERROR_IO_PENDING) {
        read_ = std::move(pending);
        return;
    }
    lost(VK_TRANSLATE_NOOP("Serial", "the port stopped reading"), GetLastError());
}

void WinCommPort::wait(Clock::time_point deadline, std::size_t) {
    if (!isOpen() || !failure_.empty()) return;
    takeFinishedRead();
    if (!received_.empty()) return;
    ResetEvent(handles_->interrupted);
    if (!read_) startRead(deadline);
    if (!read_) return;
    waitForRead(deadline);
    takeFinishedRead();
}

void WinCommPort::waitForRead(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const auto ms = static_cast<DWORD>(std::min<long long>(left, 24LL * 3600 * 1000));
    if (QCoreApplication::instance() == nullptr) {
        const std::array<HANDLE, 2> events{read_->overlapped.hEvent, handles_->interrupted};
        WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, ms);
        return;
    }
    // The program's events run meanwhile: the window stays live.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QWinEventNotifier readDone(read_->overlapped.hEvent);
    QObject::connect(&readDone, &QWinEventNotifier::activated, &loop, &QEventLoop::quit);
    QWinEventNotifier interrupted(handles_->interrupted);
    QObject::connect(&interrupted, &QWinEventNotifier::activated, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(ms));
    // The events may have come before the notifiers watched them.
    if (WaitForSingleObject(read_->overlapped.hEvent, 0) == WAIT_OBJECT_0 ||
        WaitForSingleObject(handles_->interrupted, 0) == WAIT_OBJECT_0)
        return;
    loop.exec();
}

std::string WinCommPort::failure() const {
    return failure_;
}

void WinCommPort::interrupt() {
    SetEvent(handles_->interrupted);
}

}  // namespace velkaron::serial
