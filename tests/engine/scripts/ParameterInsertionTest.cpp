// Parameter insertion: each name, the readings of its numbers, the splice and the size test.
#include <gtest/gtest.h>

#include "FakeEngine.h"

namespace {

// The job's inputs when a case names none. The designated initializers in Cases override single
// fields.
struct Values {
    std::string uid = "0000000000000000";
    int blockNumber = 0;
    std::string blockData = "0000000000000000";
    int numberOfSlots = 3;
    int isoaSlots = 1;
    int clockSelect = csDefault;
};

// One call of InsertParameter: the command text before it, the insertion line, the job values, and
// the expected result, command text and window log.
struct InsertionCase {
    const char* title;
    std::string command;
    std::string line;
    Values values;
    bool inserted;
    std::string commandAfter;  // the command text afterwards: the old one when not inserted
    std::vector<std::string> log;
};

void PrintTo(const InsertionCase& c, std::ostream* os) { *os << c.title; }

// The message ends with the name of the failing parameter.
const std::string SizeMessage = "Resulting size of insertion stream changed at parameter ";
const std::string Unexpected = "Unexpected parameter: ";

// Bit 0 is the most significant bit of the first command byte, and a line reads NAME POSITION
// WIDTH. BLOCK_NUMBER 8 8 with value 5 puts 05 into the second byte, giving 5B0500. A successful
// insertion returns the text without blanks; a refused one leaves it untouched. 300 cut to 8 bits
// is 0x2C, and -1 in 8 bits at bit 4 gives 0FF0. A negative UID width takes the UID's last bits.
// Clock lines hold three values chosen by clock: 24, 20 and 16 MHz take the first, second and
// third.
const InsertionCase Cases[] = {
    // The worked examples.
    {"block number 5 into bits 8-15", "5B 00 00", "BLOCK_NUMBER 8 8", {.blockNumber = 5}, true,
     "5B0500", {"Using BLOCK_NUMBER = 5"}},
    {"last 16 UID bits", "5A 00 00 00", "UID 8 -16", {.uid = "0123456789ABCDEF"}, true,
     "5ACDEF00", {}},
    {"clock value for 20 MHz", "5B 00 00", "CLK_EPER 12 4 6 5 4", {.clockSelect = cs20MHz}, true,
     "5B0500", {"Value used = 0101"}},
    // UID.
    {"default UID clears bits 0-63", "FF FF FF FF FF FF FF FF FF", "UID 0 64", {}, true,
     "0000000000000000FF", {}},
    {"whole UID from its end", "00 00 00 00 00 00 00 00", "UID 0 -64",
     {.uid = "0123456789ABCDEF"}, true, "0123456789ABCDEF", {}},
    {"UID wider than its 64 bits", "00 00 00 00 00 00 00 00 00 00 00 00", "UID 0 -80", {}, false,
     "00 00 00 00 00 00 00 00 00 00 00 00", {SizeMessage + "UID"}},
    {"first 12 UID bits", "00 00 00", "UID 4 12", {.uid = "ABCDEF"}, true, "0ABC00", {}},
    {"text after the width is not read", "00 00", "UID 0 8 and more", {.uid = "C3"}, true,
     "C300", {}},
    {"width 0 inserts nothing and drops the blanks", "5A 01", "UID 3 0", {}, true, "5A01", {}},
    {"width 0 beyond the end", "5A 01", "BLOCK_NUMBER 100 0", {.blockNumber = 9}, true, "5A01",
     {"Using BLOCK_NUMBER = 9"}},
    // Number-valued names.
    {"block number cut to 8 bits", "00 00", "BLOCK_NUMBER 0 8", {.blockNumber = 300}, true,
     "2C00", {"Using BLOCK_NUMBER = 300"}},
    {"negative block number in two's complement", "00 00", "BLOCK_NUMBER 4 8",
     {.blockNumber = -1}, true, "0FF0", {"Using BLOCK_NUMBER = -1"}},
    {"field runs past the end", "5B 00 00", "BLOCK_NUMBER 20 8", {.blockNumber = 5}, false,
     "5B 00 00", {"Using BLOCK_NUMBER = 5", SizeMessage + "BLOCK_NUMBER"}},
    {"slot count", "00", "NUMBER_OF_SLOTS 5 3", {.numberOfSlots = 3}, true, "03",
     {"Using NUMBER_SLOTS = 3"}},
    {"ISO 18000-6A slots", "00", "ISOA_SLOTS 0 4", {.isoaSlots = 1}, true, "10",
     {"Using ISOA_SLOTS = 1"}},
    {"absurd width is judged without being built", "00", "ISOA_SLOTS 0 2147483647", {}, false,
     "00", {"Using ISOA_SLOTS = 1", SizeMessage + "ISOA_SLOTS"}},
    // Block data.
    {"first 16 bits of the block data", "70 00 00 00", "BLOCK_DATA 8 16",
     {.blockData = "ABCD12345678"}, true, "70ABCD00", {}},
    {"block data of 48 bits into 64", std::string(30, '0'), "BLOCK_DATA 16 64",
     {.blockData = "0123456789AB"}, false, std::string(30, '0'), {SizeMessage + "BLOCK_DATA"}},
    // Clock names.
    {"24 MHz takes the first value", "00", "CLK_TXWAIT 0 8 1 2 3", {.clockSelect = cs24MHz},
     true, "01", {"Value used = 00000001"}},
    {"16 MHz takes the third value", "00", "CLK_DEFLIMIT 0 8 1 2 3", {.clockSelect = cs16MHz},
     true, "03", {"Value used = 00000011"}},
    {"default clock inserts nothing", "5B 00 00", "CLK_EPER 12 4 6 5 4", {}, true, "5B0000",
     {}},
    {"clock value past the end names its parameter", "00", "CLK_DEFLIMIT 4 8 1 2 3",
     {.clockSelect = cs24MHz}, false, "00", {"Value used = 00000001", SizeMessage + "CLK_DEFLIMIT"}},
    // Lines that are refused.
    {"lower-case name", "00", "Uid 0 8", {}, false, "00", {"Unknown insertion parameter Uid"}},
    {"width that is no number", "00", "UID 0 x", {}, false, "00", {Unexpected + "UID 0 x"}},
    {"negative position", "00", "UID -1 8", {}, false, "00", {Unexpected + "UID -1 8"}},
    {"negative width but for the UID", "00", "BLOCK_NUMBER 0 -8", {}, false, "00",
     {Unexpected + "BLOCK_NUMBER 0 -8"}},
    {"clock line with four numbers", "00", "CLK_EPER 0 4 6 5", {}, false, "00",
     {Unexpected + "CLK_EPER 0 4 6 5"}},
    {"negative clock value", "00", "CLK_EPER 0 4 6 -5 4", {.clockSelect = cs20MHz}, false, "00",
     {Unexpected + "CLK_EPER 0 4 6 -5 4"}},
    {"a number beyond 32 bits", "00", "UID 0 4294967304", {}, false, "00",
     {Unexpected + "UID 0 4294967304"}},
    {"a sign alone", "00", "UID 0 - 8", {}, false, "00", {Unexpected + "UID 0 - 8"}},
};

class Insertion : public ::testing::TestWithParam<InsertionCase> {};

// Gives the job the case's values, calls InsertParameter once, and compares the result, the
// command text and every logged line.
TEST_P(Insertion, RewritesTheCommandOrLeavesIt)
{
    const InsertionCase& c = GetParam();
    FakeEngine engine;
    TCmdParams& job = engine.job;
    job.CommandText = c.command;
    job.UID = c.values.uid;
    job.BlockNumber = c.values.blockNumber;
    job.BlockData = c.values.blockData;
    job.NumberOfSlots = c.values.numberOfSlots;
    job.ISOASlots = c.values.isoaSlots;
    job.ClockSelect = c.values.clockSelect;

    // The name is the text before the first blank. With no blank, find returns npos and substr
    // takes the whole line.
    const std::string name = c.line.substr(0, c.line.find(' '));
    EXPECT_EQ(engine.com.InsertParameter(&job, c.line, name), c.inserted);
    EXPECT_EQ(job.CommandText, c.commandAfter);
    EXPECT_EQ(engine.window.Lines, c.log);
}

INSTANTIATE_TEST_SUITE_P(Lines, Insertion, ::testing::ValuesIn(Cases));

} // namespace
