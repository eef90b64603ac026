// A pseudo-terminal whose far end (the master) the test holds, reachable as a COM port through
// a temporary link folder named by RFID_COM_PORT_DIR for the fixture's lifetime.
#pragma once

#include "Win32.h"

#include <filesystem>
#include <string>
#include <vector>

class PseudoTerminal {
public:
    // The link "com<number>" in the folder leads to the terminal.
    explicit PseudoTerminal(unsigned number = 7);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    std::string PortName() const { return portName_; } // "\\.\COM7"
    const std::filesystem::path& LinkFolder() const { return folder_; }
    const std::string& DevicePath() const { return devicePath_; }
    int Master() const { return master_; }

    void Send(const std::vector<unsigned char>& bytes) const; // from the far end
    // `count` bytes that reached the far end; fewer when none came for 5 s.
    std::vector<unsigned char> Receive(std::size_t count) const;
    void Unplug();                                            // closes the far end

private:
    int master_ = -1;
    std::string devicePath_;
    std::filesystem::path folder_;
    std::string portName_;
};

// CreateFileA on the terminal's COM name, then raw 38400 8N1 and the given read time-outs.
HANDLE OpenRawPort(const PseudoTerminal& terminal, DWORD multiplier = 4, DWORD constant = 0,
                   DWORD interval = 0);
