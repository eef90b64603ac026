// The board's bootloader: answers the probe, takes pages of word triples, acknowledges them.
#pragma once

#include "BoardTypes.h"

#include <optional>

namespace boardsim {

class Bootloader {
public:
    struct Step {
        std::optional<std::uint8_t> answer;
        bool leave = false;  // the byte starts the application (0x06, or a frame's STX)
    };

    // A new stay in the bootloader: no page in progress, no page written yet.
    void Enter();
    Step Receive(std::uint8_t byte);
    bool WroteAPage() const { return wroteAPage_; }

    BootloaderSettings settings;
    std::vector<Bytes> pages;  // every complete page, over all stays

private:
    enum class Phase { Idle, WantMarker, WantFirst, WantSecond };

    Phase phase_ = Phase::Idle;
    Bytes page_;
    bool wroteAPage_ = false;
};

}  // namespace boardsim
