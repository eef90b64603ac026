/*
 * Converts a DCB's line settings to termios flags and back. ApplyLine checks the DCB against
 * Windows' rules and the speed table before touching `settings`, then rewrites the character-size,
 * parity, stop-bit and flow-control bits; ReadLine decodes those same bits. Both directions share
 * the speed and character-size tables, so a speed missing from the table reads back as 0.
 */
#include "LineSettings.h"

#include <array>
#include <optional>
#include <utility>

namespace win32 {
namespace {

// Only these exact rates are accepted; 14400, for example, has no entry, so SetCommState refuses
// it.
constexpr std::array<std::pair<DWORD, speed_t>, 30> baudRates{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

std::optional<speed_t> SpeedOf(DWORD baud)
{
    for (const auto& [rate, speed] : baudRates)
        if (rate == baud)
            return speed;
    return std::nullopt;
}

DWORD BaudOf(speed_t speed)
{
    for (const auto& [rate, known] : baudRates)
        if (known == speed)
            return rate;
    return 0;
}

constexpr std::array<tcflag_t, 4> characterSizes{CS5, CS6, CS7, CS8};

// Indexes characterSizes by size minus 5: CS7 stops the loop at 7. The CSIZE field holds one of
// the four values, so the loop ends inside the table.
BYTE ByteSizeOf(tcflag_t cflag)
{
    BYTE size = 5;
    while (characterSizes[size - 5] != (cflag & CSIZE))
        ++size;
    return size;
}

// Windows' rules: 1.5 stop bits only with 5 data bits, 2 stop bits never with 5.
bool IsValidLine(const DCB& dcb)
{
    if (dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > SPACEPARITY || dcb.StopBits > TWOSTOPBITS)
        return false;
    if (dcb.StopBits == ONE5STOPBITS)
        return dcb.ByteSize == 5;
    return !(dcb.StopBits == TWOSTOPBITS && dcb.ByteSize == 5);
}

tcflag_t ParityFlags(BYTE parity)
{
    switch (parity) {
    case ODDPARITY:
        return PARENB | PARODD;
    case EVENPARITY:
        return PARENB;
    case MARKPARITY:
        // Mark parity is sticky parity with PARODD set; space parity is sticky parity without it.
        return PARENB | CMSPAR | PARODD;
    case SPACEPARITY:
        return PARENB | CMSPAR;
    default:
        return 0;
    }
}

BYTE ParityOf(tcflag_t cflag)
{
    if ((cflag & PARENB) == 0)
        return NOPARITY;
    const bool odd = (cflag & PARODD) != 0;
    if ((cflag & CMSPAR) != 0)
        return odd ? MARKPARITY : SPACEPARITY;
    return odd ? ODDPARITY : EVENPARITY;
}

} // namespace

bool ApplyLine(const DCB& dcb, termios& settings)
{
    const auto speed = SpeedOf(dcb.BaudRate);
    if (!IsValidLine(dcb) || !speed)
        return false;
    cfmakeraw(&settings); // also one byte at least per read, no inter-byte timer
    settings.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    if (dcb.fParity && dcb.Parity != NOPARITY)
        settings.c_iflag |= INPCK;
    // Every bit a DCB decides is cleared before it is set, so nothing of the old line remains, and
    // hardware flow control always ends up off.
    settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    settings.c_cflag |= characterSizes[dcb.ByteSize - 5] | ParityFlags(dcb.Parity) | CLOCAL | CREAD;
    // ONE5STOPBITS also sets CSTOPB, as termios has no 1.5; IsValidLine allows it only with 5 data
    // bits.
    if (dcb.StopBits != ONESTOPBIT)
        settings.c_cflag |= CSTOPB;
    return cfsetispeed(&settings, *speed) == 0 && cfsetospeed(&settings, *speed) == 0;
}

void ReadLine(const termios& settings, DCB& dcb)
{
    dcb.DCBlength = sizeof(DCB);
    // A speed not in the table gives BaudRate 0.
    dcb.BaudRate = BaudOf(cfgetospeed(&settings));
    dcb.fBinary = 1;
    dcb.Parity = ParityOf(settings.c_cflag);
    dcb.fParity = (settings.c_iflag & INPCK) != 0;
    dcb.ByteSize = ByteSizeOf(settings.c_cflag);
    const bool extraStop = (settings.c_cflag & CSTOPB) != 0;
    // CSTOPB with 5 data bits reads back as 1.5 stop bits.
    dcb.StopBits = !extraStop ? ONESTOPBIT : dcb.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS;
    dcb.fOutxCtsFlow = (settings.c_cflag & CRTSCTS) != 0;
    dcb.fOutX = (settings.c_iflag & IXON) != 0;
    dcb.fInX = (settings.c_iflag & IXOFF) != 0;
    dcb.XonChar = char(settings.c_cc[VSTART]);
    dcb.XoffChar = char(settings.c_cc[VSTOP]);
}

} // namespace win32
