/*
 * Simulates the bootloader byte by byte as a small state machine. In Idle it answers the probe,
 * starts a page on 0xD6 or hands back to the application; within a page it expects a 0xE7 marker
 * before each two data bytes. A page is complete after pageWords words, is appended to pages and
 * is acknowledged unless silentFromPage says otherwise. Enter resets the phase but keeps earlier
 * pages.
 */
#include "Bootloader.h"

namespace boardsim {
namespace {

constexpr std::uint8_t probe = 0x05;
constexpr std::uint8_t probeAnswer = 0x03;
constexpr std::uint8_t skipBootloader = 0x06;
constexpr std::uint8_t frameStart = 0x02;
constexpr std::uint8_t pageStart = 0xD6;
constexpr std::uint8_t wordMarker = 0xE7;

}  // namespace

void Bootloader::Enter() {
    phase_ = Phase::Idle;
    page_.clear();
    wroteAPage_ = false;
}

Bootloader::Step Bootloader::Receive(std::uint8_t byte) {
    Step step;
    switch (phase_) {
    case Phase::Idle:
        if (byte == probe) {
            step.answer = probeAnswer;
        } else if (byte == pageStart) {
            page_.clear();
            phase_ = Phase::WantMarker;
            // answerToPageStart is unset by default, so a page start normally gets no answer.
            step.answer = settings.answerToPageStart;
        } else if (byte == skipBootloader || byte == frameStart) {
            step.leave = true;
        }
        break;
    case Phase::WantMarker:
        if (byte == wordMarker) {
            phase_ = Phase::WantFirst;
        } else {  // the page is abandoned; the byte starts something new
            phase_ = Phase::Idle;
            // Handled again from Idle, so a new 0xD6 restarts the page and a probe is still
            // answered.
            step = Receive(byte);
        }
        break;
    case Phase::WantFirst:
        page_.push_back(byte);
        phase_ = Phase::WantSecond;
        break;
    case Phase::WantSecond:
        page_.push_back(byte);
        phase_ = Phase::WantMarker;
        if (page_.size() >= 2 * static_cast<std::size_t>(settings.pageWords)) {
            const bool silent = settings.silentFromPage >= 0 &&
                                pages.size() >= static_cast<std::size_t>(settings.silentFromPage);
            pages.push_back(page_);
            wroteAPage_ = true;
            // After a full page another 0xD6 is needed before more words are taken.
            phase_ = Phase::Idle;
            if (!silent) step.answer = settings.acknowledge;
        }
        break;
    }
    return step;
}

}  // namespace boardsim
