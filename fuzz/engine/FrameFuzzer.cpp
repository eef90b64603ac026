// The frame builder on an arbitrary command code, clock selection and command text.
#include <cstddef>
#include <cstdint>

#include "Commonroutines.h"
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

    TCmdParams job;
    job.Command = static_cast<std::int8_t>(data[0]);
    job.ClockSelect = data[1] & 3;
    job.CommandText.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    engine.BuildFrame(&job);

    // Whatever the text, the frame fits its buffer, and a frame that is sent is sealed.
    if (job.FrameLength < 0 || job.FrameLength > FrameSize) __builtin_trap();
    if (job.FrameLength >= 5) {
        const int len = job.Frame[1];
        if (len != job.FrameLength - 2 || job.Frame[0] != 0x02 || job.Frame[len + 1] != 0x03) __builtin_trap();
        if (XorChecksum(job.Frame + 1, static_cast<std::uint8_t>(len)) != job.Frame[len]) __builtin_trap();
    }
    return 0;
}
