// The local time of day.
#include <ctime>

#include "SysUtils.h"

AnsiString TimeOfDayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The POSIX reentrant form, writing into local rather than a shared static result.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}
