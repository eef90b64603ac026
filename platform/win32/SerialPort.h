// The object behind a serial-port HANDLE: the open terminal device held exclusively, and the
// time-outs that its reads obey.
#pragma once

#include "KernelObject.h"

namespace win32 {

class SerialPort final : public KernelObject {
public:
    // Takes over `fd`, already opened, locked and set exclusive.
    explicit SerialPort(int fd) : fd_(fd) {}
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    int Fd() const { return fd_; }
    COMMTIMEOUTS Timeouts;

private:
    int fd_;
};

} // namespace win32
