// The "About" page's pictures, built into the program from window/pictures.
#pragma once

#include <cstddef>

struct PictureBytes {
    const unsigned char* Data;
    std::size_t Size;
};

extern const PictureBytes ReaderBoardJpeg;  // the reader board, baseline JPEG 320 x 199
extern const PictureBytes PartnerLogoJpeg;  // the partner logo, baseline JPEG 109 x 59
extern const PictureBytes MakerLogoBmp;     // the maker logo, 24-bit bitmap 48 x 48
