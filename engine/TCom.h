// The reader engine: one worker thread that owns the serial link to the reader board, takes
// jobs from a ring of 8 slots in the order posted, and reports log lines, statuses, grid
// clearing and completed jobs to the window on the GUI thread.
#pragma once

#include <cstdint>

#include "Classes.h"
#include "CmdParams.h"
#include "SyncObjs.h"
#include "SysUtils.h"
#include "Win32.h"

// Display name of a command code: "" for 0, "Not specified" for a code without a name.
AnsiString CommandName(std::uint8_t code);
// Text of a reader error code.
AnsiString ErrorCodeText(std::uint8_t code);

// Exchange results.
constexpr int exOk = 0;
constexpr int exNothingReceived = 1;
constexpr int exFailed = 2;
constexpr int exPortFailed = 16;
constexpr int exNoPendingData = 32;

// Every member is public, like the class library's own classes, so that tests can drive a
// suspended engine's routines from the main thread, where notifications run at once. Only the
// engine's thread touches the port and the running job once the engine runs.
class TCom : public TThread {
public:
    static constexpr int RingSize = 8;
    static constexpr unsigned DefaultIdleWaitMs = 20000;

    // Starts the thread at once unless CreateSuspended. idleWaitMs: the longest wait on
    // WakeEvent while idle; tests shorten it, the program keeps the default.
    explicit TCom(bool CreateSuspended, unsigned idleWaitMs = DefaultIdleWaitMs);
    ~TCom() override;

    // --- Ring, loop and notifications (GUI thread: PostJob, Stop) ---
    void PostJob(std::int8_t kind, TCmdParams* templ);
    void Stop();
    void NameThread();
    void Log(const AnsiString& text);
    void ClearGrid(std::int8_t mode);
    void NotifyStatus(std::int8_t option);
    void NotifyProcessing();
    void NotifyOk();
    void NotifyError();
    void NotifyDone(TCmdParams* job);
    void SyncLog();
    void SyncClearGrid();
    void SyncNotify();

    // --- Frames (GUI thread for the window's template, engine thread for jobs) ---
    int BuildFrame(TCmdParams* job);

    // --- Serial port ---
    int OpenPort(TCmdParams* job);
    void ClosePort();
    void ReportPortError(TCmdParams* job);
    int CheckPort();
    int ReadReply(TCmdParams* job, int start);
    int WritePort(const std::uint8_t* bytes, std::uint8_t count);
    void Send(const std::uint8_t* bytes, std::uint8_t count);
    void FlushInput(TCmdParams* job);

    // --- Exchanges and connect ---
    int Transact(TCmdParams* job);
    int SendAndWait(TCmdParams* job);
    int WaitReply(TCmdParams* job);
    int SendCommand(TCmdParams* job);
    int ReceiveReply(TCmdParams* job);
    int SendRaw(TCmdParams* job);
    bool Connect(TCmdParams* job);

    // --- Reply checks and decoding ---
    int CheckReplyHeader(TCmdParams* job, int count);
    void DecodeReply(TCmdParams* job);
    void CheckBufferReply(TCmdParams* job);

    // --- Scripts, parameter insertion, bootloader ---
    bool RunScript(TCmdParams* job);
    bool RunSub(TCmdParams* job);
    bool InsertParameter(TCmdParams* job, const AnsiString& line, const AnsiString& name);
    bool EnterBootloader(TCmdParams* job);
    std::int8_t UploadFirmware(TCmdParams* job);

    // --- State (engine thread, except where the ring's lock guards it) ---
    HANDLE PortHandle = nullptr;
    TCmdParams* Queue[RingSize] = {};
    int QueueHead = 0;
    int QueueTail = 0;
    TCmdParams AutoJob;
    TCmdParams* CurrentJob = nullptr;
    int AutoRun = 0;
    AnsiString LogText;
    std::int8_t NotifyOption = 0;
    TCmdParams* NotifyJob = nullptr;
    std::int8_t GridMode = 0;
    COMMTIMEOUTS Timeouts;
    int Connected = 0;
    TSimpleEvent WakeEvent;
    TCriticalSection QueueLock;

protected:
    void Execute() override;

private:
    void RunJob(TCmdParams* job);
    void DoJobKind(TCmdParams* job);
    void SetUpAutoJob(TCmdParams* job);
    void RunAutoJob();
    void LogSystemError(DWORD code);
    // The port's time-outs for a link mode (application or bootloader).
    static COMMTIMEOUTS LinkTimeouts(std::int32_t linkMode);
    // Drain, the exchange's header lines, and the frame written: the start of both exchanges.
    void WriteCommand(TCmdParams* job);

    const unsigned IdleWaitMs;

    // ---- Members added by the script runner, insertion and bootloader (begin) ----
    // ---- (end) ----
};
