// The simulated board through its pty, as the application sees it.
#include "Checksums.h"
#include "PortClient.h"
#include "SimulatedBoard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace boardsim {
namespace {

using namespace std::chrono_literals;
using test::Frame;
using test::PortClient;

// Built by the same rule as Frame: 0x03 ^ 0xFD = 0xFE is the CHK, so this equals Frame({0xFD}).
const Bytes versionRequest{0x02, 0x03, 0xFD, 0xFE, 0x03};
// Ten bytes, so each version exchange reads versionReply.size() = 10; index 8 is its CHK and index
// 9 the ETX, which the fault and bootloader tests below rely on.
const Bytes versionReply{0x02, 0x08, 0xFD, 0x00, 0x10, 0x90, 0x35, 0x01, 0x41, 0x03};  // 1.0, 16.12.2026, family 1
const Bytes readBuffer{0x02, 0x03, 0x72, 0x71, 0x03};
// Equals Reply(0x72, 0x00, {0x00}): LEN 5 is the frame length less STX and LEN, and the CHK is
// 0x05 ^ 0x72 ^ 0x00 ^ 0x00 = 0x77.
const Bytes noPendingData{0x02, 0x05, 0x72, 0x00, 0x00, 0x77, 0x03};
// Equals Reply(0x70, 0x00), the answer to every accepted 0x70 command in these tests.
const Bytes okReplyToRegisterWrite{0x02, 0x04, 0x70, 0x00, 0x74, 0x03};
const ZrpUid uid{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};  // UID CRC 0x1850

// A reply frame built by hand: STX LEN TYPE STATUS payload CHK ETX.
Bytes Reply(std::uint8_t type, std::uint8_t status, const Bytes& payload = {}) {
    // LEN counts TYPE, STATUS, the payload, CHK and ETX, so an empty payload gives LEN 4 and a
    // six-byte frame.
    Bytes frame{0x02, static_cast<std::uint8_t>(payload.size() + 4), type, status};
    frame.insert(frame.end(), payload.begin(), payload.end());
    // Starting at data() + 1 leaves STX out, so the CHK is the XOR of LEN through the last payload
    // byte.
    frame.push_back(XorOf(frame.data() + 1, frame.size() - 1));
    frame.push_back(0x03);
    return frame;
}

// A read-buffer reply of one 64-bit item: `dataText` in the order the application spells it.
Bytes ItemReply(std::uint8_t items, std::uint8_t start, std::uint8_t header0, const Bytes& dataText) {
    // Twenty fixed bytes: the item count, the start and end pointers (end = start + 11), header
    // byte 0 and the DataLength 0x40 = 64. With eight data bytes the payload is 28, LEN 32 and the
    // whole reply 34 bytes, the length each item read asks for.
    Bytes payload{items, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, start, 0x00, static_cast<std::uint8_t>(start + 11), 0x00,
                  header0, 0x00, 0x40};
    // Reversed, so the UID text 12 34 56 78 9A BC 18 50 goes into the frame as 50 18 BC 9A 78 56
    // 34 12.
    payload.insert(payload.end(), dataText.rbegin(), dataText.rend());
    return Reply(0x72, 0x00, payload);
}

// TYPE 0x70, 0x08, the opcode, the six UID bytes, the UID CRC high byte first, the block number,
// then any data; a read command is 12 bytes before framing and 16 after.
Bytes BlockCommand(std::uint8_t opcode, const ZrpUid& tagUid, std::uint16_t uidCrc, std::uint8_t block, const Bytes& data = {}) {
    Bytes command{0x70, 0x08, opcode};
    command.insert(command.end(), tagUid.begin(), tagUid.end());
    command.insert(command.end(), {static_cast<std::uint8_t>(uidCrc >> 8), static_cast<std::uint8_t>(uidCrc & 0xFF), block});
    command.insert(command.end(), data.begin(), data.end());
    return Frame(command);
}

// Each test gets a fresh board and an open port on its pty; board is declared first, so it exists
// before port asks for its DevicePath.
class BoardTest : public ::testing::Test {
protected:
    SimulatedBoard board;
    PortClient port{board.DevicePath()};
};

// The board answers and records; WaitForFrames keeps the record from being read before the request
// has been logged.
TEST_F(BoardTest, AnswersReaderVersionAndRecordsTheFrame) {
    EXPECT_EQ(port.Exchange(versionRequest, versionReply.size()), versionReply);
    ASSERT_TRUE(board.WaitForFrames(1, 5s));
    const std::vector<ReceivedFrame> frames = board.ReceivedFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, versionRequest);
    EXPECT_TRUE(frames[0].wellFormed);
    EXPECT_EQ(board.ReceivedBytes().size(), versionRequest.size());
}

// An empty buffer answers 0x72 and 0x73 alike, with STATUS 0 and the one-byte payload {0x00}.
TEST_F(BoardTest, EmptyBufferGivesTheNoPendingDataReply) {
    EXPECT_EQ(port.Exchange(readBuffer, 7), noPendingData);
    EXPECT_EQ(port.Exchange(Bytes{0x02, 0x03, 0x73, 0x70, 0x03}, 7), (Bytes{0x02, 0x05, 0x73, 0x00, 0x00, 0x76, 0x03}));
}

// The first frame's CHK is 0x04 ^ 0x68 ^ 0x80 = 0xEC; its payload byte 0x80 is what PwmValue
// reports afterwards.
TEST_F(BoardTest, OtherTypesAreAnsweredWithStatusZero) {
    EXPECT_EQ(port.Exchange(Bytes{0x02, 0x04, 0x68, 0x80, 0xEC, 0x03}, 6), Reply(0x68, 0x00));
    EXPECT_EQ(port.Exchange(Frame({0x5A, 0x01}), 6), Reply(0x5A, 0x00));
    EXPECT_EQ(board.PwmValue(), 0x80);
}

// The right CHK would be 0x03 ^ 0xFD = 0xFE. The bad frame gets no reply within 300 ms, yet the
// board still answers the next one and keeps both frames in order.
TEST_F(BoardTest, GarbledFrameIsRecordedButNotAnswered) {
    port.Write(Bytes{0x02, 0x03, 0xFD, 0x00, 0x03});  // wrong CHK
    EXPECT_TRUE(port.ReadFor(300ms).empty());
    EXPECT_EQ(port.Exchange(versionRequest, versionReply.size()), versionReply);
    const std::vector<ReceivedFrame> frames = board.ReceivedFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(frames[0].wellFormed);
    EXPECT_TRUE(frames[1].wellFormed);
}

TEST_F(BoardTest, InventoryQueuesOneItemPerTagInTheReadBufferLayout) {
    board.AddZrpTag(ZrpTag(uid, Channel::I));
    board.AddZrpTag(ZrpTag(ZrpUid{}, Channel::Q));
    // Frame({0x70, 0x08, 0x01}) is 02 05 70 08 01 7C 03; by the time its reply is read, one item
    // per tag is queued.
    EXPECT_EQ(port.Exchange(Frame({0x70, 0x08, 0x01}), 6), okReplyToRegisterWrite);
    EXPECT_EQ(board.PendingItems(), 2u);
    // Header byte 0: DataValid, the channel bit, CRCStatus 3; DataLength 64.
    EXPECT_EQ(port.Exchange(readBuffer, 34), ItemReply(2, 0x00, 0x8C, Bytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x18, 0x50}));
    // The second item starts at 0x0B, where the first ended. Its UID CRC 0x00D8 is CrcCms of six
    // zero bytes, and header 0xCC differs from 0x8C by the channel bit 0x40.
    EXPECT_EQ(port.Exchange(readBuffer, 34), ItemReply(1, 0x0B, 0xCC, Bytes{0, 0, 0, 0, 0, 0, 0x00, 0xD8}));
    // Two reads drained both items, so the third gets the empty reply.
    EXPECT_EQ(port.Exchange(readBuffer, 7), noPendingData);
}

// Register 0x06 set to 1 makes the inventory repeat: three reads in a row each get a full 34-byte
// item though only one tag exists.
TEST_F(BoardTest, ResumeRepeatsTheInventoryWhenTheBufferRunsEmpty) {
    board.AddZrpTag(ZrpTag(uid));
    port.Exchange(Frame({0x70, 0x06, 0x01}), 6);
    for (int read = 0; read < 3; ++read) EXPECT_EQ(port.Exchange(readBuffer, 34).size(), 34u);
    // Clearing 0x06 and then 0x08 stops the repeat, so the next read finds the buffer empty.
    port.Exchange(Frame({0x70, 0x06, 0x00}), 6);
    port.Exchange(Frame({0x70, 0x08, 0x00}), 6);
    EXPECT_EQ(port.Exchange(readBuffer, 7), noPendingData);
}

TEST_F(BoardTest, BlockReadQueuesTheBlockWithItsCrcs) {
    board.AddZrpTag(ZrpTag(uid));
    // Only block 4's stored CRC is spoiled; its data text differs from block 3's in the first CRC
    // byte, 0x58 against 0x59.
    board.CorruptBlockCrc(uid, 4);
    struct Case {
        std::uint8_t block;
        std::uint8_t header0;  // CRCStatus 3 only where the reader's own UID-CRC check passes
        Bytes dataText;
    };
    // Block 3 shows CrcUser of six zero bytes, 0x8B59, low byte first; block 15 reads as eight
    // zero bytes.
    const Case cases[] = {
        {0, 0x8C, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x18, 0x50}},  // UID CRC high byte first
        {3, 0x80, {0, 0, 0, 0, 0, 0, 0x59, 0x8B}},                    // user CRC low byte first
        {4, 0x80, {0, 0, 0, 0, 0, 0, 0x58, 0x8B}},                    // the corrupted one
        {15, 0x80, {0, 0, 0, 0, 0, 0, 0, 0}},                          // lock bits
    };
    // The buffer pointers are not reset when the buffer runs empty, so each case's item starts 11
    // past the last: 0, 11, 22, 33.
    std::uint8_t start = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.block));
        EXPECT_EQ(port.Exchange(BlockCommand(0x02, uid, 0x1850, c.block), 6), okReplyToRegisterWrite);
        EXPECT_EQ(port.Exchange(readBuffer, 34), ItemReply(1, start, c.header0, c.dataText));
        // Each block read queues exactly one item.
        EXPECT_EQ(port.Exchange(readBuffer, 7), noPendingData);
        start = static_cast<std::uint8_t>(start + 11);
    }
}

// The command carries 0x1851 instead of the UID's 0x1850: the register write is still
// acknowledged, but no tag answers and nothing is queued.
TEST_F(BoardTest, BlockCommandWithAWrongUidCrcReachesNoTag) {
    board.AddZrpTag(ZrpTag(uid));
    EXPECT_EQ(port.Exchange(BlockCommand(0x02, uid, 0x1851, 0), 6), okReplyToRegisterWrite);
    EXPECT_EQ(port.Exchange(readBuffer, 7), noPendingData);
}

TEST_F(BoardTest, BlockWriteStoresTheDataAndReportsCommandTransmitted) {
    board.AddZrpTag(ZrpTag(uid));
    const Bytes data{0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x11, 0x22};
    // Opcode 0x03 with eight data bytes; afterwards the stored block is exactly those bytes. The
    // queued item has 17 payload bytes and no data, so its reply is 17 + 6 = 23 bytes.
    EXPECT_EQ(port.Exchange(BlockCommand(0x03, uid, 0x1850, 2, data), 6), okReplyToRegisterWrite);
    EXPECT_EQ(board.ZrpBlock(uid, 2), data);
    // Status b3 and an empty data part (Start_ptr equals End_ptr).
    EXPECT_EQ(port.Exchange(readBuffer, 23), Reply(0x72, 0x00, Bytes{1, 0x08, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Block 15 refuses the write: STATUS 0x0E and four payload bytes make a 10-byte reply.
    const Bytes locked = port.Exchange(BlockCommand(0x03, uid, 0x1850, 15, data), 10);
    // The error payload repeats TYPE 0x70 and the code 18, then CrcX25 of those two bytes, low
    // byte first.
    const std::uint16_t crc = CrcX25(Bytes{0x70, 18}.data(), 2);
    EXPECT_EQ(locked, Reply(0x70, 0x0E, Bytes{0x70, 18, static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)}));
}

TEST_F(BoardTest, IsoARoundQueuesReadyTagsThenTheyRestUntilReset) {
    board.AddIsoATag(IsoATag{{0x01, 0x23, 0x45, 0x67, 0x8A}, Channel::I});  // slot 2 of 8
    board.AddIsoATag(IsoATag{{0x99, 0x88, 0x77, 0x66, 0x51}, Channel::Q});  // slot 1 of 8
    // The round command; Frame({0x70, 0x08, 0x10}) before it is the reset that lets the tags
    // answer.
    const Bytes round = Frame({0x70, 0x08, 0x11, 0x03, 0x01});
    port.Exchange(Frame({0x70, 0x08, 0x10}), 6);
    port.Exchange(round, 6);
    // The data text: 00, the slot, the 5 UID bytes, 00; the UID stands at characters 5 to 14.
    EXPECT_EQ(port.Exchange(readBuffer, 34), ItemReply(2, 0x00, 0xCC, Bytes{0x00, 0x01, 0x99, 0x88, 0x77, 0x66, 0x51, 0x00}));
    EXPECT_EQ(port.Exchange(readBuffer, 34), ItemReply(1, 0x0B, 0x8C, Bytes{0x00, 0x02, 0x01, 0x23, 0x45, 0x67, 0x8A, 0x00}));
    // A second round without a reset queues nothing, because both tags rest after the first one.
    port.Exchange(round, 6);
    EXPECT_EQ(port.Exchange(readBuffer, 7), noPendingData);
    // After the reset the next round queues both tags again.
    port.Exchange(Frame({0x70, 0x08, 0x10}), 6);
    port.Exchange(round, 6);
    EXPECT_EQ(board.PendingItems(), 2u);
}

TEST_F(BoardTest, FaultsSpoilOneReplyOrEveryReply) {
    // The Error payload is TYPE 0xFD and code 18, then their CrcX25 low byte first; the wrong-CRC
    // case inverts both CRC bytes.
    const std::uint16_t crc = CrcX25(Bytes{0xFD, 18}.data(), 2);
    const auto lo = static_cast<std::uint8_t>(crc & 0xFF);
    const auto hi = static_cast<std::uint8_t>(crc >> 8);
    Bytes badChecksum = versionReply;
    // Index 8 is the CHK, so only the checksum is inverted.
    badChecksum[8] ^= 0xFF;
    struct Case {
        const char* name;
        Fault fault;
        Bytes expected;
    };
    // OtherType and Status keep the version payload, bytes 4 to 7 of versionReply, and Reply
    // rebuilds LEN and CHK around it.
    const Case cases[] = {
        {"silent", Fault::Silent(), {}},
        {"short", Fault::Short(4), Bytes(versionReply.begin(), versionReply.begin() + 4)},
        {"other type", Fault::OtherType(0x72), Reply(0x72, 0x00, Bytes{0x10, 0x90, 0x35, 0x01})},
        {"bad checksum", Fault::BadChecksum(), badChecksum},
        {"error, right CRC", Fault::Error(18), Reply(0xFD, 0x0E, Bytes{0xFD, 18, lo, hi})},
        {"error, wrong CRC", Fault::Error(18, false), Reply(0xFD, 0x0E, Bytes{0xFD, 18, static_cast<std::uint8_t>(~lo), static_cast<std::uint8_t>(~hi)})},
        {"other status", Fault::Status(0x10), Reply(0xFD, 0x10, Bytes{0x10, 0x90, 0x35, 0x01})},
        {"in pieces", Fault::Pieces({3, 3}, 20ms), versionReply},
        {"replaced", Fault::Replace({0x02, 0x14, 0xFD}), Bytes{0x02, 0x14, 0xFD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each of these faults is used once, as the follow-up exchange shows, so the loop needs no
        // ClearFaults between cases.
        board.AddFault(c.fault);
        port.Write(versionRequest);
        // Silent expects nothing within 300 ms; the other cases read exactly the expected length,
        // so Pieces must still deliver the whole reply.
        EXPECT_EQ(c.expected.empty() ? port.ReadFor(300ms) : port.Read(c.expected.size()), c.expected);
        EXPECT_EQ(port.Exchange(versionRequest, versionReply.size()), versionReply);  // one-shot
    }

    // For(0x72) limits the fault to read-buffer requests and Always() keeps it past its first use:
    // both rounds lose the read reply, while the version request in between is still answered.
    board.AddFault(Fault::Silent().For(0x72).Always());
    for (int i = 0; i < 2; ++i) {
        port.Write(readBuffer);
        EXPECT_TRUE(port.ReadFor(300ms).empty());
        EXPECT_EQ(port.Exchange(versionRequest, versionReply.size()), versionReply);
    }
    // A lasting fault stays until ClearFaults; after it the read reply comes back.
    board.ClearFaults();
    EXPECT_EQ(port.Exchange(readBuffer, 7), noPendingData);
}

TEST_F(BoardTest, DroppingTheLineHangsUpTheApplicationsPort) {
    board.DropLine();
    EXPECT_TRUE(board.LineDropped());
    EXPECT_TRUE(port.HungUp());
}

// The Drop fault acts on the next request: instead of a reply the port sees a hang-up.
TEST_F(BoardTest, DropFaultUnplugsInsteadOfAnswering) {
    board.AddFault(Fault::Drop());
    port.Write(versionRequest);
    EXPECT_TRUE(port.HungUp());
    EXPECT_TRUE(board.LineDropped());
}

TEST_F(BoardTest, ProbeIsAnsweredOnlyAfterTheSwitchToTheBootloader) {
    // Before the switch a lone 0x05 gets no answer; after the 0xF3 frame (0x03 ^ 0xF3 = 0xF0) the
    // board is in the bootloader and answers it with 0x03.
    port.Write(Bytes{0x05});
    EXPECT_TRUE(port.ReadFor(300ms).empty());
    EXPECT_EQ(port.Exchange(Bytes{0x02, 0x03, 0xF3, 0xF0, 0x03}, 6), Reply(0xF3, 0x00));
    EXPECT_TRUE(board.InBootloader());
    EXPECT_EQ(port.Exchange(Bytes{0x05}, 1), Bytes{0x03});
}

TEST_F(BoardTest, BootloaderTakesPagesOfWordTriplesAndStartsTheNewFirmware) {
    board.SetBootloaderMode(true);
    BootloaderSettings settings;
    settings.pageWords = 32;
    board.SetBootloaderSettings(settings);
    // A page is 0xD6, then one triple per word: the marker 0xE7 and the word's two bytes, 1 + 32 *
    // 3 = 97 bytes. Only the two data bytes of each triple reach the stored image.
    Bytes page{0xD6};
    Bytes image;
    for (int word = 0; word < 32; ++word) {
        const auto first = static_cast<std::uint8_t>(2 * word);
        const auto second = static_cast<std::uint8_t>(first == 0x02 ? 0xE7 : first + 1);  // data bytes may look like markers
        page.insert(page.end(), {0xE7, first, second});
        image.insert(image.end(), {first, second});
    }
    // The whole page is acknowledged with a single 0x03.
    EXPECT_EQ(port.Exchange(page, 1), Bytes{0x03});
    EXPECT_EQ(board.PagesWritten(), std::vector<Bytes>{image});

    Bytes newVersion = versionReply;
    // Leaving the bootloader starts the new firmware, whose version reply has byte 4 = 0x11
    // instead of 0x10.
    newVersion[4] = 0x11;
    // CHK is an XOR, so changing one byte from 0x10 to 0x11 flips the CHK by 0x01: 0x41 becomes
    // 0x40.
    newVersion[8] ^= 0x10 ^ 0x11;
    EXPECT_EQ(port.Exchange(versionRequest, versionReply.size()), newVersion);
    EXPECT_FALSE(board.InBootloader());
}

TEST_F(BoardTest, BootloaderFaultsAnswerThePageStartOrWithholdTheAcknowledge) {
    board.SetBootloaderMode(true);
    BootloaderSettings settings;
    settings.pageWords = 32;
    // answerToPageStart makes the board answer 0xD6 with 0x55, and silentFromPage 0 withholds the
    // acknowledge from the first page on.
    settings.answerToPageStart = 0x55;
    settings.silentFromPage = 0;
    board.SetBootloaderSettings(settings);
    EXPECT_EQ(port.Exchange(Bytes{0xD6}, 1), Bytes{0x55});
    // 96 bytes of 0xE7 make the 32 triples of one page; the page is stored though no acknowledge
    // comes.
    port.Write(Bytes(96, 0xE7));
    EXPECT_TRUE(port.ReadFor(300ms).empty());
    EXPECT_EQ(board.PagesWritten().size(), 1u);
}

TEST(ComPortLinkTest, LinksTheComNameAndSetsTheVariableForItsLifetime) {
    // A value set beforehand shows that the link restores the earlier value rather than only
    // unsetting it.
    setenv("RFID_COM_PORT_DIR", "/previous", 1);
    std::string folder;
    {
        // The link, its folder and the variable last only for this scope.
        ComPortLink link("/dev/null", 7);
        folder = link.Folder();
        EXPECT_EQ(link.PortName(), "COM7");
        // The link is named com7 in lower case, while PortName gives COM7.
        EXPECT_EQ(std::filesystem::read_symlink(folder + "/com7"), "/dev/null");
        EXPECT_EQ(std::string(std::getenv("RFID_COM_PORT_DIR")), folder);
    }
    // Leaving the scope removed the folder and restored the earlier value.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(std::string(std::getenv("RFID_COM_PORT_DIR")), "/previous");
    // Unset so that later tests do not see the variable.
    unsetenv("RFID_COM_PORT_DIR");
}

}  // namespace
}  // namespace boardsim
