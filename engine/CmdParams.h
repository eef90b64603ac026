// The job record that carries a job from the window to the engine and its results back,
// with the codes it carries.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Classes.h"
#include "SysUtils.h"

// What the engine does with a job.
enum TJobKind : std::int8_t {
    jkConnect = 0,
    jkCommand = 1,
    jkFlushInput = 3,
    jkToggleDebug = 4,
    jkCaptureData = 5,
    jkRunScript = 7,
    jkSetAutoJob = 8,
    jkUploadFirmware = 9,
};

// Reader command codes (names and frames: CommandName and TCom::BuildFrame).
enum TCmdCode : std::int8_t {
    ccNone = 0,
    ccType00 = 4,
    ccWriteConfig = 9,
    ccWriteAckConfig = 10,
    ccWriteNackConfig = 11,
    ccWriteXackConfig = 12,
    ccWriteXnackConfig = 13,
    ccWriteIntMask = 14,
    ccWriteControl1 = 15,
    ccWriteControl2 = 16,
    ccWriteCmd1 = 17,
    ccWriteCmd2 = 18,
    ccReadStatus = 19,
    ccReadError = 20,
    ccWriteSlot = 21,
    ccReadData = 22,
    ccReadStatistics = 23,
    ccReadBuffer = 24,
    ccForceReadBuffer = 25,
    ccGeneralCommand = 26,
    ccFlushBuffers = 27,
    ccReaderVersion = 28,
    ccToggleDebug = 32,
    ccVQ2260WriteConfiguration = 34,
    ccReaderGetCaptureData = 35,
    ccReadOSCCALValue = 37,
    ccReaderToBootloaderMode = 38,
};

// Results the engine writes into Command while a job runs.
enum TJobResult : std::int8_t {
    jrError = 2,
    jrNoPendingData = 5,
    jrNoResponse = 6,
    jrScriptOk = 7,
};

// Selects the window's handler for a completed job, or a status shown on the Status lamp.
enum TCallbackOption : std::int8_t {
    coNone = 0,
    coProcessing = 2,
    coOk = 3,
    coError = 4,
    coPortOpened = 6,
    coZRPConfigureDone = 8,
    coZRPInventoryDone = 9,
    coZRPReadDone = 10,
    coZRPReadBlockDone = 11,
    coZRPReadBlockPoll = 12,
    coZRPWritePoll = 13,
    coZRPROConfigureDone = 14,
    coZRPROReadDone = 15,
    coISOAConfigureDone = 16,
    coISOAResetDone = 17,
    coISOAInitRoundDone = 18,
    coISOAReadDone = 19,
};

// The page whose grid "CLEAR_GRID" clears.
enum TGridMode : std::int8_t {
    gmNone = 0,
    gmZRPRW = 1,
    gmZRPRO = 2,
    gmISOA = 3,
};

// The clock box's items.
enum TClockSelect : std::int32_t {
    csDefault = 0,
    cs24MHz = 1,
    cs20MHz = 2,
    cs16MHz = 3,
};

// The firmware the port is opened for: settings text and read time-outs.
enum TLinkMode : std::int32_t {
    lmApplication = 0,
    lmBootloader = 1,
};

constexpr int FrameSize = 128;
constexpr int ReplySize = 4096;
constexpr int StatisticsSize = 10;

// One job, or the window's template of every job. A plain record: it owns its texts and
// its script lines, never the firmware image behind FirmwareImage.
struct TCmdParams {
    std::int8_t Kind = 0;
    std::int8_t Callback = 0;
    std::int8_t Repeat = 0;
    std::int8_t Command = 0;
    AnsiString PortName;
    std::int8_t GridMode = 0;
    std::int32_t ClockSelect = 0;
    AnsiString ScriptFile;
    TStringList ScriptLines;
    std::int32_t StartLine = 0;
    AnsiString UID;
    std::int32_t BlockNumber = 0;
    AnsiString BlockData;
    std::int32_t NumberOfSlots = 0;
    std::int32_t ISOASlots = 0;
    std::int32_t LinkMode = 0;
    AnsiString BootPortSettings;
    AnsiString AppPortSettings;
    std::int32_t PageWords = 0;
    std::int32_t FirmwareSize = 0;
    const std::uint8_t* FirmwareImage = nullptr;
    std::int32_t UploadDone = 0;
    std::int32_t UploadedBytes = 0;
    std::int8_t UploadResult = 0;
    std::uint8_t Frame[FrameSize] = {};
    std::int32_t FrameLength = 0;
    std::int32_t ReplyType = 0;
    std::int32_t ReplyLength = 0;
    AnsiString CommandText;
    std::int8_t Connected = 0;
    AnsiString ErrorText;
    std::uint8_t Reply[ReplySize] = {};
    std::int32_t ReplyCount = 0;
    std::int32_t Status = 0;
    std::int32_t Error = 0;
    std::uint8_t Statistics[StatisticsSize] = {};
    std::int32_t Start_ptr = 0;
    std::int32_t End_ptr = 0;
    std::int32_t Items = 0;
    std::int32_t DataPartSize = 0;
    AnsiString DataText;
    std::int32_t DataValid = 0;
    std::int32_t DataSource = 0;
    std::int32_t CRCStatus = 0;
    std::int32_t CRCNStatus = 0;
    std::int32_t TTOMessage = 0;
    std::int32_t DataLength = 0;
};

// The template's defaults, set once at the window's first showing; Frame keeps its bytes.
void InitCmdParams(TCmdParams* params);

// A new job made from the template by the posting rule: the request fields are copied
// (texts and a new list of the script lines included), the result fields start zero or empty.
TCmdParams* NewJobFromTemplate(std::int8_t kind, const TCmdParams& templ);

// The reply byte at a position. A position where no byte of this reply arrived reads as 0, so
// a LEN or a pointer that points past the received bytes never reads stale or outside data.
inline std::uint8_t ReplyByte(const TCmdParams& job, int position)
{
    const int received = std::clamp(job.ReplyCount, 0, ReplySize);
    return position >= 0 && position < received ? job.Reply[position] : 0;
}
