// The Win32 calls of platform/win32/Win32.h over an in-memory board (see FakeSerial.h).
#include "FakeSerial.h"

#include <cstdlib>
#include <cstring>
#include <deque>

#include "Win32.h"

namespace fakeserial {
namespace {

// The whole state of the fake port, in one static instance that every Win32 call below reads and
// changes; pending holds reply bytes that no ReadFile has taken yet, and Reset swaps in a fresh
// Board.
struct Board {
    Responder responder = GenericReply;
    std::vector<Bytes> writes;
    std::deque<std::uint8_t> pending;
    bool writesPending = false;
    bool waitedForever = false;
};

Board& TheBoard()
{
    static Board board;
    return board;
}

// A distinct non-null handle for the one port; events share another.
int portObject;
// Every event gets this same address, so WaitForSingleObject cannot tell events apart and decides
// by the board's writesPending alone.
int eventObject;
// Per thread, as the Win32 last error is, so a SetLastError on one thread does not change what
// GetLastError returns on another.
thread_local DWORD lastError = ERROR_SUCCESS;

} // namespace

// LEN counts the payload plus four. For example, type 0x72 with payload {0x00} gives LEN 5 and the
// seven bytes 02 05 72 00 00 XOR 03; an empty payload gives six bytes.
Bytes ReplyFrame(std::uint8_t type, std::uint8_t status, const Bytes& payload)
{
    const std::uint8_t length = static_cast<std::uint8_t>(payload.size() + 4);
    Bytes frame{0x02, length, type, status};
    // Byte by byte: GCC 12 at -O2 mistakes a range insert here for an overflow.
    for (const std::uint8_t byte : payload)
        frame.push_back(byte);
    // The XOR covers LEN through the last payload byte and skips STX. In the example above it is
    // 05^72^00^00 = 0x77.
    std::uint8_t check = 0;
    for (std::size_t i = 1; i < frame.size(); ++i)
        check ^= frame[i];
    frame.push_back(check);
    frame.push_back(0x03);
    return frame;
}

Bytes GenericReply(const Bytes& written)
{
    // Writes shorter than five bytes, or not starting with 0x02, get no answer at all.
    if (written.size() < 5 || written[0] != 0x02)
        return {};
    const std::uint8_t type = written[2];
    return ReplyFrame(type, 0x00, type == 0x72 ? Bytes{0x00} : Bytes{});
}

void Reset()
{
    // Assigning a default Board clears the writes, the pending input and both flags, and brings
    // back GenericReply.
    TheBoard() = Board{};
}

void SetResponder(Responder responder)
{
    TheBoard().responder = std::move(responder);
}

const std::vector<Bytes>& Writes()
{
    return TheBoard().writes;
}

void SetWritesPending()
{
    TheBoard().writesPending = true;
}

bool WaitedForever()
{
    return TheBoard().waitedForever;
}

} // namespace fakeserial

using fakeserial::TheBoard;

HANDLE CreateFileA(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE)
{
    // Opening drops any unread reply, so a reopened port starts with nothing to read; earlier
    // writes stay recorded.
    TheBoard().pending.clear();
    return &fakeserial::portObject;
}

BOOL CloseHandle(HANDLE)
{
    return TRUE;
}

// Never blocks: copies at most toRead bytes from the front of pending. With nothing pending it
// still returns TRUE, with *read set to 0.
BOOL ReadFile(HANDLE, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED)
{
    auto& pending = TheBoard().pending;
    DWORD count = 0;
    for (; count < toRead && !pending.empty(); ++count) {
        static_cast<std::uint8_t*>(buffer)[count] = pending.front();
        pending.pop_front();
    }
    *read = count;
    return TRUE;
}

BOOL WriteFile(HANDLE, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    auto& board = TheBoard();
    // A pending write is neither recorded nor answered; it fails with ERROR_IO_PENDING, as an
    // overlapped write that has not finished yet.
    if (board.writesPending) {
        SetLastError(ERROR_IO_PENDING);
        return FALSE;
    }
    // The write is recorded before the responder runs, so Writes() already includes it. Its reply
    // goes after any bytes still unread.
    board.writes.emplace_back(bytes, bytes + toWrite);
    const fakeserial::Bytes reply = board.responder(board.writes.back());
    board.pending.insert(board.pending.end(), reply.begin(), reply.end());
    // The count pointer may be null; a non-null one reports the whole write as done.
    if (written)
        *written = toWrite;
    return TRUE;
}

// Reports zero bytes moved, so a caller waiting on an overlapped result never sees progress.
BOOL GetOverlappedResult(HANDLE, LPOVERLAPPED, LPDWORD transferred, BOOL)
{
    *transferred = 0;
    return TRUE;
}

BOOL GetCommState(HANDLE, LPDCB)
{
    return TRUE;
}

BOOL SetCommState(HANDLE, LPDCB)
{
    return TRUE;
}

BOOL BuildCommDCBA(LPCSTR, LPDCB)
{
    return TRUE;
}

BOOL GetCommTimeouts(HANDLE, LPCOMMTIMEOUTS)
{
    return TRUE;
}

BOOL SetCommTimeouts(HANDLE, LPCOMMTIMEOUTS)
{
    return TRUE;
}

BOOL ClearCommError(HANDLE, LPDWORD errors, LPCOMSTAT status)
{
    if (errors)
        *errors = 0;
    // The status carries the number of unread reply bytes, so polling it matches what ReadFile
    // would hand over.
    if (status)
        *status = COMSTAT{static_cast<DWORD>(TheBoard().pending.size()), 0};
    return TRUE;
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL, BOOL, LPCSTR)
{
    return &fakeserial::eventObject;
}

BOOL SetEvent(HANDLE)
{
    return TRUE;
}

// The only event waited for is a pending write's, which finishes only when writes do.
DWORD WaitForSingleObject(HANDLE, DWORD milliseconds)
{
    auto& board = TheBoard();
    // With no write pending, every wait succeeds at once.
    if (!board.writesPending)
        return WAIT_OBJECT_0;
    // On a real port, an unlimited wait for a write that never finishes would hang; here it is
    // flagged for WaitedForever and fails instead. Waits with a time limit time out.
    if (milliseconds == INFINITE) {
        board.waitedForever = true;
        return WAIT_FAILED;
    }
    return WAIT_TIMEOUT;
}

DWORD GetLastError()
{
    return fakeserial::lastError;
}

void SetLastError(DWORD code)
{
    fakeserial::lastError = code;
}

// Treats buffer as the address of a char pointer and stores a malloc'd copy of the text there.
// LocalFree releases that copy; the return value is the length without the terminator.
DWORD FormatMessageA(DWORD, LPCVOID, DWORD, DWORD, LPSTR buffer, DWORD, void*)
{
    static const char text[] = "Fake serial error.";
    char* copy = static_cast<char*>(std::malloc(sizeof text));
    std::memcpy(copy, text, sizeof text);
    *reinterpret_cast<char**>(buffer) = copy;
    return sizeof text - 1;
}

HLOCAL LocalFree(HLOCAL memory)
{
    // Pairs with the malloc in FormatMessageA; returning null counts as success.
    std::free(memory);
    return nullptr;
}

// Returns at once, so retry delays in the engine cost no time.
void Sleep(DWORD)
{
}
