// The script runner on the fake board: the example section as a transcript, the line kinds,
// the line bound, SUB blocks and the failures.
#include <gtest/gtest.h>

#include "Commonroutines.h"
#include "FakeEngine.h"

namespace {

using fakeserial::Bytes;
using Lines = std::vector<std::string>;

// Separator logged before each exchange.
const std::string Separator(110, '-');

std::string ByteText(const Bytes& bytes)
{
    return HexByteText(bytes.data(), static_cast<int>(bytes.size()));
}

// The log lines of one polled exchange answered in one piece.
Lines Exchange(const std::string& name, const Bytes& sent, const Bytes& received,
               const Lines& verdict = {"OK"})
{
    // Builds the log block of one exchange: separator, exchange name, the sent bytes between bars,
    // the received bytes between "<" and " >", then the verdict lines.
    Lines lines{Separator, name, "Sent: |" + ByteText(sent) + "|",
                "Received: <" + ByteText(received) + " >"};
    lines.insert(lines.end(), verdict.begin(), verdict.end());
    return lines;
}

Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A read-buffer reply that carries data: 22 bytes, LEN 21.
const Bytes BufferWithData = fakeserial::ReplyFrame(0x72, 0x00, Bytes(17, 0x00));

// Frames with 0x72 at index 2, such as the read-buffer frame READ_ITEM sends, get the reply with
// data; every other frame gets the generic reply. The size check keeps index 2 in range.
Bytes AnswerReadsWithData(const Bytes& written)
{
    return written.size() >= 3 && written[2] == 0x72 ? BufferWithData
                                                     : fakeserial::GenericReply(written);
}

class ScriptRunner : public ::testing::Test {
protected:
    FakeEngine engine;
    // These references are declared after `engine` and so are bound after it is built; they stay
    // valid only as long as the engine.
    TCmdParams& job = engine.job;
    TCom& com = engine.com;

    const Lines& Log() const { return engine.window.Lines; }
    // fakeserial's write record is read through a free function, not through the engine.
    const std::vector<Bytes>& Sent() const { return fakeserial::Writes(); }
};

// The example section: its name on line 20, so the window starts it at index 20 (line 21).
Lines ExampleScript(int linesAfter)
{
    Lines script(19, "# filler");
    script.insert(script.end(), {"EXAMPLE", "# demo", "5A 01", "0", "CLEAR_GRID", "SUB",
                                 "5B 00 00", "1", "BLOCK_NUMBER 8 8", "SUBEND", "READ_ITEM",
                                 "END"});
    script.insert(script.end(), linesAfter, "");
    return script;
}

TEST_F(ScriptRunner, RunsTheExampleSectionLineByLine)
{
    fakeserial::SetResponder(AnswerReadsWithData);
    engine.SetScript(ExampleScript(2), 20);  // 33 lines: END stands below the bound
    job.BlockNumber = 5;
    job.GridMode = gmZRPRW;

    ASSERT_TRUE(com.RunScript(&job));

    EXPECT_EQ(job.Command, jrScriptOk);
    // StartLine is left just after END: 30 + 1.
    EXPECT_EQ(job.StartLine, 31);
    EXPECT_EQ(job.ErrorText, "");
    // Each line is logged before it acts, and number lines are never logged. The SUB block's frame
    // is sent only after SUBEND, already carrying the 05 that BLOCK_NUMBER inserted.
    EXPECT_EQ(Log(), Join({{"# demo", "5A 01"},
                           Exchange("General command", {0x02, 0x04, 0x5A, 0x01, 0x5F, 0x03},
                                    {0x02, 0x04, 0x5A, 0x00, 0x5E, 0x03}),
                           {"CLEAR_GRID", "[clear 1]", "SUB", "5B 00 00", "BLOCK_NUMBER 8 8",
                            "Using BLOCK_NUMBER = 5", "SUBEND"},
                           Exchange("General command", {0x02, 0x05, 0x5B, 0x05, 0x00, 0x5B, 0x03},
                                    {0x02, 0x04, 0x5B, 0x00, 0x5F, 0x03}),
                           {"READ_ITEM"},
                           Exchange("Read buffer", {0x02, 0x03, 0x72, 0x71, 0x03}, BufferWithData),
                           {"END"}}));
    // Three frames: the top-level command, the block's command and READ_ITEM's read.
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(ScriptRunner, LastTwoLinesOfTheFileNeverRun)
{
    fakeserial::SetResponder(AnswerReadsWithData);
    // 31 lines give a bound of 29, so the runner stops at READ_ITEM's index 29 and leaves
    // StartLine there. END, at index 30, never runs.
    engine.SetScript(ExampleScript(0), 20);  // "END" is the file's last line

    ASSERT_TRUE(com.RunScript(&job));

    EXPECT_EQ(job.Command, jrScriptOk);
    EXPECT_EQ(job.StartLine, 29);
    EXPECT_EQ(Log().back(), "OK");  // the SUB block's exchange; READ_ITEM and END never ran
    EXPECT_EQ(Sent().size(), 2u);
}

// One line-kind case: the script, its start index, and RunScript's result, Command, ErrorText and
// number of frames sent.
struct LineCase {
    const char* title;
    Lines script;
    int startLine;
    bool result;
    int command;              // Command afterwards
    std::string errorText;
    std::size_t framesSent;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.title; }

// Every script ends with two lines that the line bound keeps from running.
const Lines Tail{"", ""};

// Appends the two never-run lines so that a case's own last line still runs.
Lines With(Lines script)
{
    script.insert(script.end(), Tail.begin(), Tail.end());
    return script;
}

// Error lines are 1-based, index plus one, so START -3 reports line -2. END must be exact. "#"
// needs a following character to be a comment. A command line needs upper-case two-digit pairs and
// a number line after it: decimal with leading blanks, negative, "$" or "0x" hex, with nothing
// trailing. A frame is sent before a later line fails. A START beyond the script ends at once with
// success.
const LineCase LineCases[] = {
    {"END in lower case is an error line", With({"end"}), 0, false, jrError, "Error on line 1", 0},
    {"END in mixed case", With({"# x", "End"}), 0, false, jrError, "Error on line 2", 0},
    {"END after a blank", With({" END"}), 0, false, jrError, "Error on line 1", 0},
    {"END before a blank", With({"END "}), 0, false, jrError, "Error on line 1", 0},
    {"a lone # is no comment", With({"#"}), 0, false, jrError, "Error on line 1", 0},
    {"a comment and empty lines", With({"#x", "", "END"}), 0, true, jrScriptOk, "", 0},
    {"lower-case hex is no command line", With({"5a 01", "0", "END"}), 0, false, jrError,
     "Error on line 1", 0},
    {"three digits together", With({"5A0 01", "0", "END"}), 0, false, jrError, "Error on line 1",
     0},
    {"blanks only make a command line", With({"   ", "X", "END"}), 0, false, jrError,
     "Error on line 2", 0},
    {"command followed by an empty line", With({"5A 01", "", "END"}), 0, false, jrError,
     "Error on line 2", 0},
    {"number with leading blanks", With({"5A 01", "  12", "END"}), 0, true, jrScriptOk, "", 1},
    {"negative number", With({"5A 01", "-7", "END"}), 0, true, jrScriptOk, "", 1},
    {"hexadecimal after a dollar", With({"5A 01", "$1F", "END"}), 0, true, jrScriptOk, "", 1},
    {"hexadecimal after 0x", With({"5A 01", "0x1f", "END"}), 0, true, jrScriptOk, "", 1},
    {"a single 0", With({"5A 01", "0", "END"}), 0, true, jrScriptOk, "", 1},
    {"number then a blank", With({"5A 01", "1 ", "END"}), 0, false, jrError, "Error on line 2",
     0},
    {"decimal fraction", With({"5A 01", "1.5", "END"}), 0, false, jrError, "Error on line 2", 0},
    {"a lone x", With({"5A 01", "x", "END"}), 0, false, jrError, "Error on line 2", 0},
    {"sign then a blank", With({"5A 01", "- 1", "END"}), 0, false, jrError, "Error on line 2", 0},
    {"section runs into the next name", With({"5A 01", "0", "NEXT", "END"}), 0, false, jrError,
     "Error on line 3", 1},
    {"insertion line at the top level", With({"UID 0 8", "END"}), 0, false, jrError,
     "Error on line 1", 0},
    {"SUBEND at the top level", With({"SUBEND", "END"}), 0, false, jrError, "Error on line 1", 0},
    {"END as the last line: the READ_ITEM before it never runs", {"S", "READ_ITEM", "END"}, 1,
     true, jrScriptOk, "", 0},
    {"name on one of the last three lines", {"#c", "S", "5A 01", "0"}, 2, true, jrScriptOk, "",
     0},
    {"empty script", {}, 0, true, jrScriptOk, "", 0},
    {"START beyond the script", With({"END"}), 50, true, jrScriptOk, "", 0},
    {"START before the script", With({"END"}), -3, false, jrError, "Error on line -2", 0},
    {"SUB block without SUBEND reaches the bound and sends", {"SUB", "5A 01", "0", "", ""}, 0,
     true, jrScriptOk, "", 1},
    {"keyword without blank inside a block", With({"SUB", "5A 01", "0", "READ_ITEM", "SUBEND"}),
     0, false, jrError, "Error on line 4", 0},
    {"END inside a block", With({"SUB", "5A 01", "0", "END"}), 0, false, jrError,
     "Error on line 4", 0},
    {"number line failing inside a block", With({"SUB", "5A 01", "y", "SUBEND"}), 0, false,
     jrError, "Error on line 3", 0},
    {"insertion before the block's command", With({"SUB", "UID 0 8", "5A 01", "0", "SUBEND"}),
     0, false, jrError, "Error on line 2", 0},
    {"SUBEND before any command", With({"SUB", "# c", "SUBEND", "END"}), 0, false, jrError,
     "Error on line 3", 0},
    {"empty block at the bound", {"SUB", "", ""}, 0, false, jrError, "Error on line 1", 0},
};

class LineKinds : public ScriptRunner, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineKinds, EndTheSectionAsTheirKindSays)
{
    const LineCase& c = GetParam();
    // Each case starts with no frames from this test, so framesSent counts only this run's writes.
    engine.SetScript(c.script, c.startLine);

    EXPECT_EQ(com.RunScript(&job), c.result);
    EXPECT_EQ(job.Command, c.command);
    EXPECT_EQ(job.ErrorText, c.errorText);
    EXPECT_EQ(Sent().size(), c.framesSent);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineKinds, ::testing::ValuesIn(LineCases));

TEST_F(ScriptRunner, NumberLinesAreNeverLoggedAndBlockCommentsTwice)
{
    engine.SetScript(With({"# top", "5A 01", "0", "SUB", "# in", "5B 00", "1", "SUBEND", "END"}),
                     0);

    ASSERT_TRUE(com.RunScript(&job));

    // Drops the exchange lines (separator, exchange name, Sent, Received, OK), leaving the
    // runner's own log. rfind(prefix, 0) is nonzero exactly when the line lacks that prefix.
    const Lines runnerLines = [&] {
        Lines own;
        for (const auto& line : Log())
            if (line != Separator && line != "General command" && line.rfind("Sent:", 0) &&
                line.rfind("Received:", 0) && line != "OK")
                own.push_back(line);
        return own;
    }();
    // The number lines "0" and "1" are absent, and the block's comment appears twice.
    EXPECT_EQ(runnerLines,
              (Lines{"# top", "5A 01", "SUB", "# in", "# in", "5B 00", "SUBEND", "END"}));
}

TEST_F(ScriptRunner, BlockSendsOnlyItsLastCommandWithTheInsertionsAfterIt)
{
    // The first command and its insertion are replaced by the second command. Only BLOCK_NUMBER 12
    // 4 with value 3 applies, giving 5B 03 before the frame's closing bytes.
    engine.SetScript(With({"SUB", "5A 00", "0", "BLOCK_NUMBER 8 8", "5B 00", "0",
                           "BLOCK_NUMBER 12 4", "SUBEND", "END"}),
                     0);
    job.BlockNumber = 3;

    ASSERT_TRUE(com.RunScript(&job));

    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (Bytes{0x02, 0x04, 0x5B, 0x03, 0x5C, 0x03}));
}

TEST_F(ScriptRunner, ClearGridClearsTheGridOfTheJobsMode)
{
    // Modes 0-3 and 9. Only the modes from gmZRPRW to gmISOA log a clear; the others log just the
    // lines.
    for (const int mode : {0, 1, 2, 3, 9}) {
        // The log is cleared each round, so each comparison sees only that mode's run.
        engine.window.Lines.clear();
        engine.SetScript(With({"CLEAR_GRID", "END"}), 0);
        job.GridMode = static_cast<std::int8_t>(mode);

        ASSERT_TRUE(com.RunScript(&job)) << mode;
        const Lines cleared = mode >= gmZRPRW && mode <= gmISOA
                                  ? Lines{"CLEAR_GRID", "[clear " + std::to_string(mode) + "]", "END"}
                                  : Lines{"CLEAR_GRID", "END"};
        EXPECT_EQ(Log(), cleared) << mode;
    }
}

TEST_F(ScriptRunner, ReadWithoutPendingDataFailsWithCode5AndNoErrorText)
{
    // With no responder set, the read answer carries no data, so the section ends with
    // jrNoPendingData and StartLine stays at 1, just after READ_ITEM.
    engine.SetScript(With({"READ_ITEM", "END"}), 0);

    EXPECT_FALSE(com.RunScript(&job));
    EXPECT_EQ(job.Command, jrNoPendingData);
    EXPECT_EQ(job.ErrorText, "");
    EXPECT_EQ(job.StartLine, 1);
}

TEST_F(ScriptRunner, FailedExchangeEndsTheSectionAtOnce)
{
    // An empty answer makes the first exchange fail. StartLine 2 is the index after its number
    // line, and the second command is never sent.
    fakeserial::SetResponder([](const Bytes&) { return Bytes{}; });
    engine.SetScript(With({"5A 01", "0", "5B 01", "0", "END"}), 0);

    EXPECT_FALSE(com.RunScript(&job));
    EXPECT_EQ(job.Command, jrNoResponse);
    EXPECT_EQ(job.ErrorText, "");
    EXPECT_EQ(job.StartLine, 2);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ScriptRunner, FailedInsertionLogsItsMessageAndNamesItsLine)
{
    // "Uid" is not upper case, so the insertion fails inside the block before SUBEND sends
    // anything.
    engine.SetScript(With({"SUB", "5A 01", "0", "Uid 0 8", "SUBEND", "END"}), 0);

    EXPECT_FALSE(com.RunScript(&job));
    EXPECT_EQ(job.ErrorText, "Error on line 4");
    // The log stops at the failing line and its message. The number line "0" is not logged.
    EXPECT_EQ(Log(), (Lines{"SUB", "5A 01", "Uid 0 8", "Unknown insertion parameter Uid"}));
    EXPECT_TRUE(Sent().empty());
}

} // namespace
