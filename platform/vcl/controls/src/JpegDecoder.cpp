// libjpeg decompression. libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back here with longjmp. Only plain data lives between setjmp and longjmp.
#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// Larger pictures are refused instead of exhausting memory (the program's pictures are small).
constexpr unsigned long long MaxPixels = 50ULL * 1000 * 1000;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnFatalError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a picture cut short, say) are not printed; the picture decodes as far as it goes.
void IgnoreMessage(j_common_ptr) {}

// Decodes into `image`; false with the message in errors.message on failure.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, const std::uint8_t* data, std::size_t size,
            TDecodedJpeg& image)
{
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (static_cast<unsigned long long>(info.image_width) * info.image_height > MaxPixels) {
        std::snprintf(errors.message, sizeof errors.message, "Picture too large (%ux%u)", info.image_width,
                      info.image_height);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.rgb.data() + static_cast<std::size_t>(info.output_scanline) * image.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<TDecodedJpeg> DecodeJpeg(const std::uint8_t* data, std::size_t size, std::string* error)
{
    if (data == nullptr || size == 0) {
        if (error) *error = "Empty picture data";
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.output_message = IgnoreMessage;
    TDecodedJpeg image;
    const bool decoded = Decode(info, errors, data, size, image);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        if (error) *error = errors.message;
        return std::nullopt;
    }
    return image;
}
