// Opening, reading and writing the port, against the simulated board's pseudo-terminal.
#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "BoardFixture.h"

namespace {

using Lines = std::vector<AnsiString>;
// Every communication error line starts with this text, and the fixture's checks match it as a
// prefix.
const AnsiString LostText = "Fatal error: Communication is lost - ";

class SerialPort : public BoardFixture {
protected:
    // The two lines of an error report for the fixture's port.
    void ExpectErrorReport()
    {
        // A failure writes two lines: LostText followed by more text, then the port name, a colon
        // and LostText.
        ASSERT_EQ(window.lines.size(), 2u);
        EXPECT_EQ(window.lines[0].rfind(LostText, 0), 0u);
        EXPECT_GT(window.lines[0].size(), LostText.size());
        EXPECT_EQ(window.lines[1], job.PortName + ":" + LostText);
    }
};

TEST_F(SerialPort, OpenDrainsAndSetsTheLinkModesTimeouts)
{
    // These stale counts must be cleared by the open.
    job.ReplyCount = 9;
    job.ReplyLength = 3;
    EXPECT_EQ(engine->OpenPort(&job), 0);
    EXPECT_NE(engine->PortHandle, nullptr);
    EXPECT_EQ(job.ReplyCount, 0);
    EXPECT_EQ(job.ReplyLength, 0);
    // The standard link mode reads with a per-byte multiplier of 4 and no constant. Reopening the
    // same engine in bootloader mode sets the constant to 1.
    EXPECT_EQ(engine->Timeouts.ReadTotalTimeoutMultiplier, 4u);
    EXPECT_EQ(engine->Timeouts.ReadTotalTimeoutConstant, 0u);
    EXPECT_TRUE(window.lines.empty());

    job.LinkMode = lmBootloader;
    EXPECT_EQ(engine->OpenPort(&job), 0);
    EXPECT_EQ(engine->Timeouts.ReadTotalTimeoutConstant, 1u);
}

TEST_F(SerialPort, RejectedSettingsGiveOneErrorReport)
{
    job.AppPortSettings = "fast please";
    EXPECT_EQ(engine->OpenPort(&job), -1);
    EXPECT_EQ(engine->PortHandle, nullptr);
    ExpectErrorReport();
}

TEST_F(SerialPort, APortHeldElsewhereDoesNotOpen)
{
    // A second engine holding the port makes the fixture's own open fail with the error report.
    TCom other(true);
    ASSERT_EQ(other.OpenPort(&job), 0);
    EXPECT_EQ(engine->OpenPort(&job), -1);
    EXPECT_EQ(engine->PortHandle, nullptr);
    ExpectErrorReport();
}

TEST_F(SerialPort, ReadingWithoutAPortAndOnASilentLine)
{
    job.ReplyCount = 42;
    // With no port, ReadReply returns -1 and leaves ReplyCount as it was.
    EXPECT_EQ(engine->ReadReply(&job, 0), -1);
    EXPECT_EQ(job.ReplyCount, 42);
    const std::uint8_t byte = 0x02;
    engine->Send(&byte, 1);  // no port: nothing is written
    EXPECT_TRUE(window.lines.empty());

    ASSERT_EQ(engine->OpenPort(&job), 0);
    // On a silent line, ReadReply returns the offset it was given and stores it in ReplyCount, so
    // the count never drops.
    EXPECT_EQ(engine->ReadReply(&job, 17), 17);
    EXPECT_EQ(job.ReplyCount, 17);
    EXPECT_EQ(engine->ReadReply(&job, ReplySize), ReplySize);  // a full buffer reads nothing
    EXPECT_TRUE(board.ReceivedBytes().empty());
    EXPECT_TRUE(window.lines.empty());
}

TEST(SerialPortBurst, ABurstBeyondTheBufferFillsItExactly)
{
    // A pseudo-terminal of our own stands in for a board that floods the line.
    testsupport::RecordingWindow window;
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    // Raw mode on the slave end keeps the terminal layer from changing the 0x5A bytes.
    tcsetattr(slave, TCSANOW, &raw);
    char name[64] = {};
    ASSERT_EQ(ptsname_r(master, name, sizeof name), 0);
    {
        boardsim::ComPortLink link(name, 8);
        TCom engine(true);
        TCmdParams job;
        job.PortName = link.PortName();
        job.AppPortSettings = "38400,N,8,1";
        ASSERT_EQ(engine.OpenPort(&job), 0);

        const std::vector<std::uint8_t> burst(5000, 0x5A);
        // The writer thread keeps writing while the engine reads, and stops on a write error.
        std::thread writer([&] {
            std::size_t done = 0;
            while (done < burst.size()) {
                const ssize_t n = write(master, burst.data() + done, burst.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
        });
        int got = 0;
        // Each ReadReply continues from the count returned before, and the loop ends at a full
        // buffer or on -1.
        while (got < ReplySize && (got = engine.ReadReply(&job, got)) >= 0) {
        }
        writer.join();
        EXPECT_EQ(got, ReplySize);
        EXPECT_EQ(job.ReplyCount, ReplySize);
        // With a full buffer, ReadReply returns ReplySize without reading.
        EXPECT_EQ(engine.ReadReply(&job, ReplySize), ReplySize);
        // The rest is still pending on the port.
        EXPECT_GT(engine.ReadReply(&job, 0), 0);
    }
    // Both ends are closed only after the block, once the engine and the link are gone.
    close(slave);
    close(master);
}

}  // namespace
