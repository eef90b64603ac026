// The engine against the simulated board on a pseudo-terminal linked as COM7. The engine is
// created suspended: tests call its routines on their own thread, where notifications reach
// the recording window at once, or start it to run posted jobs.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Commonroutines.h"
#include "RecordingWindow.h"
#include "SimulatedBoard.h"
#include "TCom.h"

class BoardFixture : public ::testing::Test {
protected:
    static constexpr int ComNumber = 7;

    testsupport::RecordingWindow window;
    boardsim::SimulatedBoard board;
    boardsim::ComPortLink link{board.DevicePath(), ComNumber};
    std::unique_ptr<TCom> engine = std::make_unique<TCom>(true);
    TCmdParams job;

    void SetUp() override
    {
        InitCmdParams(&job);
        job.PortName = link.PortName();
        job.AppPortSettings = "38400,N,8,1";
        job.BootPortSettings = "38400,N,8,1";
    }

    // Opens the port and connects; the log starts empty afterwards.
    void ConnectQuietly()
    {
        ASSERT_TRUE(engine->Connect(&job));
        window.Clear();
        board.ClearRecord();
    }

    // Builds the command's frame into the job.
    void Prepare(int code, const AnsiString& text = "")
    {
        job.Command = static_cast<std::int8_t>(code);
        job.CommandText = text;
        engine->BuildFrame(&job);
    }
};

// Expected log texts of the exchanges.
namespace transcript {

inline const AnsiString Separator(110, '-');
inline const AnsiString CheckReader = "Please, check the reader is powered on and the cable is connected correctly.";
inline const AnsiString Reestablish = "Please, reestablish the connection.";

inline AnsiString Received(const boardsim::Bytes& bytes)
{
    const int count = static_cast<int>(bytes.size());
    return "Received: <" + (count > 0 ? HexByteText(bytes.data(), count) + " " : AnsiString()) + ">";
}

}  // namespace transcript
