// Command exchanges with the reader (polled, single read, raw) and connecting.
#include "Commonroutines.h"
#include "TCom.h"

namespace {

const AnsiString Separator(110, '-');
constexpr int PollPasses = 12;
constexpr unsigned SingleReadWaitMs = 500;

// Each byte as two digits and a blank, between the given brackets.
AnsiString BracketedBytes(const char* open, const std::uint8_t* data, int count, const char* close)
{
    AnsiString text = open;
    if (count > 0) text += HexByteText(data, count) + " ";
    return text + close;
}

AnsiString ReceivedLine(const std::uint8_t* data, int count)
{
    return BracketedBytes("Received: <", data, count, ">");
}

void LogNoResponse(TCom& engine)
{
    engine.Log("Please, check the reader is powered on and the cable is connected correctly.");
    engine.Log("Please, reestablish the connection.");
}

}  // namespace

int TCom::Transact(TCmdParams* job)
{
    if (job->FrameLength >= 7 && job->Frame[2] == 0x76) Log("Warning: CONTROL2 tracking possibly lost.");
    return SendAndWait(job);
}

void TCom::WriteCommand(TCmdParams* job)
{
    FlushInput(job);
    Log(Separator);
    Log(CommandName(static_cast<std::uint8_t>(job->Command)));
    Log("Sent: |" + HexByteText(job->Frame, job->FrameLength) + "|");
    Send(job->Frame, static_cast<std::uint8_t>(job->FrameLength));
}

int TCom::SendAndWait(TCmdParams* job)
{
    WriteCommand(job);
    const int result = WaitReply(job);
    if (PortHandle == nullptr) {
        // Without a port every read fails at once. Take the time that a silent line takes
        // (the drain's read and the polling's passes), so that a loop on a lost board runs no
        // faster than on a silent one instead of spinning and flooding the log.
        const COMMTIMEOUTS timeouts = LinkTimeouts(job->LinkMode);
        Sleep((1 + PollPasses) * (timeouts.ReadTotalTimeoutMultiplier + timeouts.ReadTotalTimeoutConstant));
    }
    return result;
}

int TCom::WaitReply(TCmdParams* job)
{
    int collected = 0;
    int lastPass = 0;
    for (int pass = 0; pass < PollPasses; ++pass) {
        lastPass = ReadReply(job, collected);
        if (lastPass < 0) break;
        if (lastPass > collected) {
            Log(ReceivedLine(job->Reply + collected, lastPass - collected));
            collected = lastPass;
        } else if (collected > 0) {
            break;  // the first empty pass after the reply began
        }
        if (PortHandle == nullptr) break;
    }
    job->ReplyCount = collected;
    if (collected == 0) Log("No response.");

    const int header = CheckReplyHeader(job, lastPass);
    if (header == 2) {
        job->Command = jrNoResponse;
        LogNoResponse(*this);
        return exFailed;
    }
    DecodeReply(job);
    if (job->Command == jrError) return exFailed;
    if (job->Command == jrNoPendingData) return exNoPendingData;
    return header == 1 ? exFailed : exOk;
}

int TCom::SendCommand(TCmdParams* job)
{
    WriteCommand(job);
    return ReceiveReply(job);
}

int TCom::ReceiveReply(TCmdParams* job)
{
    Sleep(SingleReadWaitMs);
    const int count = ReadReply(job, 0);
    if (count < 0) return exPortFailed;
    Log(ReceivedLine(job->Reply, count));
    if (count == 0) return exNothingReceived;

    const int header = CheckReplyHeader(job, count);
    if (header == 2) return exFailed;
    DecodeReply(job);
    if (job->Command == jrNoPendingData) return exNoPendingData;
    if (header == 1) return exFailed;
    // An error reply fails here as it does in the polled exchange, so that the job reports
    // an error rather than success.
    return job->Command == jrError ? exFailed : exOk;
}

int TCom::SendRaw(TCmdParams* job)
{
    FlushInput(job);
    Log(Separator);
    Log(BracketedBytes("|", job->Frame, job->FrameLength, "|"));
    Send(job->Frame, static_cast<std::uint8_t>(job->FrameLength));
    Sleep(SingleReadWaitMs);
    const int count = ReadReply(job, 0);
    Log(BracketedBytes("<", job->Reply, count, ">"));
    return count;
}

bool TCom::Connect(TCmdParams* job)
{
    Connected = 0;
    job->Connected = 0;
    NotifyStatus(coProcessing);
    job->LinkMode = lmApplication;
    if (OpenPort(job) != 0) {
        Log("Could not open port.");
        return false;
    }
    Log(Separator);
    Log("Skipping bootloader (if any)");
    static const std::uint8_t skipBootloader = 0x06;
    Log(BracketedBytes("|", &skipBootloader, 1, "|"));
    Send(&skipBootloader, 1);
    Sleep(SingleReadWaitMs);
    for (int attempt = 0; attempt < 2; ++attempt) {
        job->Command = ccReaderVersion;
        BuildFrame(job);
        if (Transact(job) == exOk) {
            Connected = 1;
            job->Connected = 1;
            Log("Reader connected.");
            return true;
        }
    }
    ClosePort();
    Log("Error: Could not connect to the reader.");
    return false;
}
