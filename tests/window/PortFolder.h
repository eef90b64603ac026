// A temporary folder of COM links (comN -> device) that the serial layer reads through
// RFID_COM_PORT_DIR while the folder lives: only the linked numbers exist as ports.
#pragma once

#include <string>

class PortFolder {
public:
    PortFolder();
    ~PortFolder();
    PortFolder(const PortFolder&) = delete;
    PortFolder& operator=(const PortFolder&) = delete;

    void Link(int comNumber, const std::string& device);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool hadPrevious_ = false;
    std::string previous_;
};
