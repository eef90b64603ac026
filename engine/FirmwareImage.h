// How a caller sets up a firmware upload: no control of the window posts one, so whoever does
// fills these fields of the job template before posting a jkUploadFirmware job.
#pragma once

#include <cstdint>
#include <span>

#include "CmdParams.h"

// Points the record at the image and sets its size and the bootloader's page size in 16-bit
// words. The bytes are not copied: they must outlive every job posted from the record. The
// upload refuses an empty image and a page size that is not a positive multiple of 32 words,
// and pads a last page that the image does not fill with 0xFF. False, with the record
// unchanged, when the image is larger than the record's size field can hold.
bool SetFirmwareImage(TCmdParams* params, std::span<const std::uint8_t> image, int pageWords);
