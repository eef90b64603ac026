// The file-exists test.
#include <filesystem>
#include <system_error>

#include "SysUtils.h"

bool FileExists(const AnsiString& fileName)
{
    // A failed status check then returns false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(fileName, error);
}
