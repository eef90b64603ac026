// A virtual X display (Xvfb) on a display number that was free, for the life of the object.
#pragma once

#include <memory>
#include <string>

#include "ChildProcess.h"

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of the size and waits until it takes connections; throws
    // std::runtime_error when it does not come up.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();  // stops the server by its process id

    const std::string& Name() const { return name_; }  // e.g. ":3"

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};
