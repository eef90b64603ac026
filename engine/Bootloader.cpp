// Bootloader entry and firmware upload.
#include "TCom.h"

bool TCom::EnterBootloader(TCmdParams*) { return false; }
std::int8_t TCom::UploadFirmware(TCmdParams*) { return 0; }
