// Any bytes given to the JPEG decoder give a picture of the size it reports, or an error;
// never a crash or a read outside the data.
#include <cstdint>
#include <cstdlib>

#include "JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto image = DecodeJpeg(data, size);
    if (image && image->rgb.size() != static_cast<std::size_t>(image->width) * image->height * 3) std::abort();
    return 0;
}
