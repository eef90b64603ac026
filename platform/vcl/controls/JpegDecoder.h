// JPEG decompression with libjpeg into plain RGB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TDecodedJpeg {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row by row from the top
};

// Decodes JPEG data; on corrupt or truncated data it gives no image and the decoder's message
// in *error. Never reads outside `data`.
std::optional<TDecodedJpeg> DecodeJpeg(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
