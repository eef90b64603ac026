// Runs a section of an arbitrary script with arbitrary job values; the fake board answers each
// write as the input's reply plan says (usual reply, silence, short, other TYPE, error, data).
#include <fuzzer/FuzzedDataProvider.h>

#include "FakeSerial.h"
#include "NullWindow.h"
#include "TCom.h"

namespace {

using fakeserial::Bytes;

// Picks one of seven replies by plan % 7, using the written frame's third byte as TYPE (0 if the
// frame is shorter). For example, plan 9 gives 9 % 7 = 2, the three-byte short frame; plan 5 gives
// a payload of 5 bytes, each 5.
Bytes PlannedReply(std::uint8_t plan, const Bytes& written)
{
    const std::uint8_t type = written.size() > 2 ? written[2] : 0;
    switch (plan % 7) {
    case 0: return fakeserial::GenericReply(written);
    case 1: return {};
    case 2: return {0x02, 0x04, type};
    case 3: return fakeserial::ReplyFrame(static_cast<std::uint8_t>(type + 1), 0x00);
    case 4: return fakeserial::ReplyFrame(type, 0x0E, {0x00, plan, 0x12, 0x34});
    case 5: return fakeserial::ReplyFrame(type, 0x00, Bytes(plan % 40, plan));
    default: return fakeserial::ReplyFrame(type, plan);
    }
}

// Splits on CR, LF or CRLF, with CRLF counted as one break. Because the loop runs while begin <=
// size, a trailing break adds a final empty line and empty text adds one empty line: "a\r\nb\n"
// gives "a", "b", "".
void SetScript(TCmdParams& job, const std::string& text)
{
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos) {
            job.ScriptLines.Add(text.substr(begin));
            return;
        }
        job.ScriptLines.Add(text.substr(begin, end - begin));
        begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static NullWindow window;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TCom com(true);
    FuzzedDataProvider input(data, size);

    TCmdParams job;
    InitCmdParams(&job);
    job.PortName = "COM1";
    job.GridMode = input.ConsumeIntegral<std::int8_t>();
    job.ClockSelect = input.ConsumeIntegralInRange(-1, 4);
    job.BlockNumber = input.ConsumeIntegral<std::int32_t>();
    job.NumberOfSlots = input.ConsumeIntegral<std::int32_t>();
    job.ISOASlots = input.ConsumeIntegral<std::int32_t>();
    job.UID = input.ConsumeRandomLengthString(24);
    job.BlockData = input.ConsumeRandomLengthString(24);
    // StartLine and the plan are taken before the script because the script consumes all remaining
    // bytes.
    const int startLine = input.ConsumeIntegralInRange(-2, 40);
    // The plan may come back shorter than asked, even empty, when the input runs out.
    const Bytes plan = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(1, 8));
    SetScript(job, input.ConsumeRemainingBytesAsString());
    job.StartLine = startLine;

    fakeserial::Reset();
    // The write counter lives in the lambda, so successive writes cycle through the plan.
    fakeserial::SetResponder([&plan, writes = std::size_t{0}](const Bytes& written) mutable {
        return PlannedReply(plan.empty() ? 0 : plan[writes++ % plan.size()], written);
    });
    com.OpenPort(&job);

    const bool ok = com.RunScript(&job);
    // A prefix test: rfind from position 0 matches only at the start.
    const bool scriptError = job.ErrorText.rfind("Error on line ", 0) == 0;
    // Traps if success lacks jrScriptOk, any other error text appears, a line error comes with
    // success or without jrError, or StartLine moved below its start.
    if ((ok && job.Command != jrScriptOk) || (job.ErrorText.size() && !scriptError) ||
        (scriptError && (ok || job.Command != jrError)) || job.StartLine < startLine)
        __builtin_trap();
    return 0;
}
