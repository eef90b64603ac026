// The serial port: open for a link mode, close, report errors, health check, read passes,
// writes and draining.
#include <algorithm>

#include "TCom.h"

namespace {

constexpr const char* LostText = "Fatal error: Communication is lost - ";
constexpr int ChunkBytes = 16;
// 255 bytes take 67 ms on the line at 38400 baud; a pending write gets many times that.
constexpr DWORD PendingWriteWaitMs = 1000;

// The system's text for an error code.
AnsiString SystemErrorText(DWORD code)
{
    LPSTR buffer = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, code,
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) {
        // No text to be had for the code: name the code itself, in the system's own words for
        // a code it does not know.
        return "Unknown error " + IntToStr(code) + ".";
    }
    AnsiString text(buffer, length);
    LocalFree(buffer);
    return text;
}

}  // namespace

COMMTIMEOUTS TCom::LinkTimeouts(std::int32_t linkMode)
{
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 4;
    timeouts.ReadTotalTimeoutConstant = linkMode == lmBootloader ? 1 : 0;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = 0;
    return timeouts;
}

void TCom::LogSystemError(DWORD code)
{
    Log(LostText + SystemErrorText(code));
}

int TCom::OpenPort(TCmdParams* job)
{
    ClosePort();
    const AnsiString device = "\\\\.\\" + job->PortName;
    HANDLE handle = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ReportPortError(job);
        return -1;
    }
    PortHandle = handle;

    Timeouts = LinkTimeouts(job->LinkMode);
    if (!SetCommTimeouts(PortHandle, &Timeouts)) {
        ReportPortError(job);
        return -3;
    }

    DCB dcb;
    GetCommState(PortHandle, &dcb);
    const AnsiString& settings = job->LinkMode == lmBootloader ? job->BootPortSettings : job->AppPortSettings;
    if (!BuildCommDCBA(settings.c_str(), &dcb) || !SetCommState(PortHandle, &dcb)) {
        ReportPortError(job);
        return -1;
    }
    FlushInput(job);
    return 0;
}

void TCom::ClosePort()
{
    if (PortHandle == nullptr) return;
    CloseHandle(PortHandle);
    PortHandle = nullptr;
}

void TCom::ReportPortError(TCmdParams* job)
{
    const DWORD code = GetLastError();
    ClosePort();
    LogSystemError(code);
    Log(job->PortName + ":" + LostText);
}

int TCom::CheckPort()
{
    DWORD errors = 0;
    COMSTAT status;
    if (ClearCommError(PortHandle, &errors, &status)) return 1;
    const DWORD code = GetLastError();
    ClosePort();
    LogSystemError(code);
    Log("");
    return -1;
}

int TCom::ReadReply(TCmdParams* job, int start)
{
    if (PortHandle == nullptr) return -1;
    if (CheckPort() != 1) return -2;

    const int hint = job->ReplyLength + 1;
    int pos = std::clamp(start, 0, ReplySize);
    for (;;) {
        if (pos >= ReplySize) break;
        DWORD got = 0;
        if (!ReadFile(PortHandle, job->Reply + pos, 1, &got, nullptr) || got == 0) break;
        pos += 1;
        const int room = ReplySize - pos;
        const int chunk = std::min(pos > hint && room > ChunkBytes ? ChunkBytes : hint, room);
        if (chunk <= 0) break;
        got = 0;
        if (!ReadFile(PortHandle, job->Reply + pos, static_cast<DWORD>(chunk), &got, nullptr)) break;
        pos += static_cast<int>(got);
        if (got == 0 || pos < hint) break;
    }
    job->ReplyCount = pos;
    return pos;
}

int TCom::WritePort(const std::uint8_t* bytes, std::uint8_t count)
{
    DWORD written = 0;
    if (WriteFile(PortHandle, bytes, count, &written, nullptr)) return 1;
    if (GetLastError() != ERROR_IO_PENDING) return 0;

    // The system finishes the write later. The port is synchronous, so no event of ours is
    // tied to the write: wait a bounded time, never for good, and count a write that has not
    // finished by then as failed.
    OVERLAPPED pending{};
    pending.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (pending.hEvent == nullptr) return 0;
    int result = 0;
    if (WaitForSingleObject(pending.hEvent, PendingWriteWaitMs) == WAIT_OBJECT_0 &&
        GetOverlappedResult(PortHandle, &pending, &written, FALSE)) {
        result = 1;
    }
    CloseHandle(pending.hEvent);
    return result;
}

void TCom::Send(const std::uint8_t* bytes, std::uint8_t count)
{
    if (PortHandle != nullptr) WritePort(bytes, count);
}

void TCom::FlushInput(TCmdParams* job)
{
    job->ReplyLength = 0;
    while (ReadReply(job, 0) > 0) {
    }
}
