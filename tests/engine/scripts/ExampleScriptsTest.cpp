// The example scripts, loaded as the pages load them, run section by section against the
// simulated board with tags in its field.
#include "BoardEngine.h"
#include "Commonroutines.h"

namespace {

struct Step {
    const char* section;
    int result;  // the job's Command at its completion
};

class ExampleScripts : public BoardEngine {
protected:
    static constexpr boardsim::ZrpUid ZrpUid{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};

    ExampleScripts()
    {
        board.AddZrpTag(boardsim::ZrpTag(ZrpUid));
        board.AddIsoATag(boardsim::IsoATag{{0x01, 0x23, 0x45, 0x67, 0x89}});
    }

    void Load(const std::string& file)
    {
        templ.ScriptLines.LoadFromFile(std::string(EXAMPLES_DIR) + "/" + file);
    }

    // Posts each section as a page does (StartLine after its name line) and checks its result.
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            const int nameLine = templ.ScriptLines.IndexOf(step.section);
            ASSERT_GE(nameLine, 0) << step.section;
            templ.StartLine = nameLine + 1;
            const std::size_t before = window.completions.size();
            Post(jkRunScript, coZRPReadDone);
            ASSERT_TRUE(WaitForCompletions(before + 1)) << step.section;
            EXPECT_EQ(window.completions.back().command, step.result) << step.section;
            EXPECT_EQ(window.completions.back().errorText, "") << step.section;
        }
    }
};

TEST_F(ExampleScripts, ZrpSectionsRunOnTheBoard)
{
    ConnectReader();
    Load("zrp.cfg");
    const std::uint16_t uidCrc = Crc16Cms(ZrpUid.data(), 6);
    templ.UID = RemoveSpaces(HexByteText(ZrpUid.data(), 6)) + IntToHex(uidCrc, 4);
    templ.BlockNumber = 3;
    templ.BlockData = "A1A2A3A4A5A6B1B2";
    templ.ClockSelect = cs20MHz;

    Run({{"CONFIGURE", jrScriptOk}, {"INVENTORY", jrScriptOk}, {"READ", jrScriptOk},
         {"RESUME_OFF", jrScriptOk}, {"READ", jrNoPendingData}, {"WRITEBLOCK", jrScriptOk},
         {"READBLOCK", jrScriptOk}, {"READ", jrScriptOk}, {"READ", jrNoPendingData},
         {"CONFIGURE_RO", jrScriptOk}, {"INVENTORY_RO", jrScriptOk}, {"STOP", jrScriptOk},
         {"AUTOREAD", jrNoPendingData}});

    EXPECT_EQ(board.ZrpBlock(ZrpUid, 3),
              (boardsim::Bytes{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xB1, 0xB2}));
    // The CONFIG write carries the 20 MHz timing values inserted by the clock names.
    const boardsim::Bytes config = board.Register(0);
    ASSERT_GE(config.size(), 5u);
    EXPECT_EQ(config[3], 20);
}

TEST_F(ExampleScripts, IsoASectionsRunOnTheBoard)
{
    ConnectReader();
    Load("isoa.cfg");

    Run({{"CONFIGURE", jrScriptOk}, {"RESET_TO_READY", jrScriptOk},
         {"INIT_ROUND_ALL(8Slots)", jrScriptOk}, {"READ", jrScriptOk},
         {"READ", jrNoPendingData}, {"STOP", jrScriptOk}, {"AUTOREAD", jrNoPendingData}});
}

// The sections of a script as the window's section scan reads it: between sections only empty
// lines, comments and names; a name's section runs up to its first exact "END". A command line
// between sections, which the scan refuses, is listed as "command line N".
struct ScannedSection {
    std::string name;
    int end;  // index of its "END", or the number of lines when it has none
};

std::vector<ScannedSection> ScanSections(const TStringList& lines)
{
    std::vector<ScannedSection> sections;
    for (int n = 0; n < lines.Count(); ++n) {
        const AnsiString& line = lines[n];
        if (line.empty() || (line.size() >= 2 && line[0] == '#'))
            continue;
        if (IsHexLine(line)) {
            sections.push_back({"command line " + std::to_string(n + 1), n});
            continue;
        }
        ScannedSection section{line, n};
        while (++section.end < lines.Count() && lines[section.end] != "END") {
        }
        n = section.end;
        sections.push_back(section);
    }
    return sections;
}

TEST(ExampleScriptFiles, HoldTheSectionsThePagesStartEachRunningToItsEnd)
{
    const struct {
        const char* file;
        std::vector<std::string> sections;
    } files[] = {
        {"zrp.cfg",
         {"CONFIGURE", "INVENTORY", "READ", "READBLOCK", "WRITEBLOCK", "RESUME_OFF", "CONFIGURE_RO",
          "INVENTORY_RO", "STOP", "AUTOREAD"}},
        {"isoa.cfg",
         {"CONFIGURE", "RESET_TO_READY", "INIT_ROUND_ALL(8Slots)", "READ", "STOP", "AUTOREAD"}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        TStringList lines;
        lines.LoadFromFile(std::string(EXAMPLES_DIR) + "/" + file.file);

        const auto sections = ScanSections(lines);
        std::vector<std::string> names;
        for (const auto& section : sections) {
            names.push_back(section.name);
            // The last two lines of a file never run: every END stands above them.
            EXPECT_LT(section.end, lines.Count() - 2) << section.name;
        }
        EXPECT_EQ(names, file.sections);
    }
}

} // namespace
