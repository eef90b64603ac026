// The read-buffer decoding on arbitrary bytes: the first byte picks verbose or quiet, the rest is
// the reply as received. The decoding must stay inside the reply buffer and keep its fields
// consistent with what it accepted.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "ReadBufferDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static TCmdParams job;
    job = TCmdParams();
    const bool verbose = (data[0] & 1) != 0;
    const std::size_t count = std::min<std::size_t>(size - 1, ReplySize);
    std::copy(data + 1, data + 1 + count, job.Reply);
    job.ReplyCount = static_cast<int>(count);
    job.Command = jrScriptOk;

    std::size_t lines = 0;
    DecodeReadBufferReply(job, verbose, [&](const AnsiString&) { ++lines; });

    if (job.Command == jrScriptOk && job.DataPartSize > 0 &&
        job.DataText.size() != 2 * static_cast<std::size_t>(job.DataPartSize - 3))
        __builtin_trap();
    if (!verbose && lines > 1) __builtin_trap();
    return 0;
}
