// The reply checks and decoding on arbitrary reply bytes of any length, for any command.
// LEN and the error reply's CRC positions may point past the bytes received; every read
// must stay inside the 4096-byte reply buffer (the array bounds check of UBSan watches it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "NullWindow.h"
#include "TCom.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static NullWindow window;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TCom engine(true);
    if (size < 2) return 0;

    auto job = std::make_unique<TCmdParams>();
    job->Command = static_cast<std::int8_t>(data[0]);
    job->ReplyType = data[1];
    const std::size_t count = std::min<std::size_t>(size - 2, ReplySize);
    std::copy_n(data + 2, count, job->Reply);
    job->ReplyCount = static_cast<int>(count);
    if (engine.CheckReplyHeader(job.get(), job->ReplyCount) != 2) engine.DecodeReply(job.get());
    return 0;
}
