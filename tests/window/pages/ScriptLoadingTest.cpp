// Loading "zrp.cfg": the file test, the four required lines, installing the script, the section
// scan and the lookup of a section by name.
#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "PageFixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Installed before a load, so a rejected load can be seen to keep the old lines.
const std::vector<AnsiString> PreviousScript{"PREVIOUS", "END"};
// Each of the four required names on a line of its own, each closed by END.
const char* const Minimal = "CONFIGURE\nEND\nREAD\nEND\nAUTOREAD\nEND\nSTOP\nEND\n";

using ScriptLoadingPage = PageFixture;

// Splits the text into one entry per line, as the installed script is compared; a final "\n"
// yields no empty entry.
std::vector<AnsiString> Lines(const std::string& text)
{
    TStringList list;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) list.Add(line);
    return list.Lines();
}

struct LoadCase {
    const char* name;
    const char* script;  // nullptr: no file
    bool loads;
    const char* box;      // "" when none
    const char* logLine;  // "" when none
    bool startEnabled;
    bool installed;  // the new script replaced the previous one
};

class ScriptLoading : public PageFixture, public ::testing::WithParamInterface<LoadCase> {
protected:
    // A previous script, grid mode gmZRPRO and an enabled Read button are set up so that each case
    // shows what the load replaces or resets.
    void SetUp() override
    {
        OpenObservedWindow();
        for (const AnsiString& line : PreviousScript) CmdParams.ScriptLines.Add(line);
        CmdParams.GridMode = gmZRPRO;
        form->ZRPReadButton->Enabled = true;
    }

    std::vector<AnsiString> BoxTexts() const
    {
        std::vector<AnsiString> texts;
        for (const RecordedBox& box : boxes) texts.push_back(box.text);
        return texts;
    }
};

TEST_P(ScriptLoading, OutcomeSetsMessageButtonScriptAndGridMode)
{
    const LoadCase& c = GetParam();
    if (c.script != nullptr) WriteScript(c.script);
    const std::size_t logBefore = LogTexts().size();

    // On success the load disables the button passed in; whenever the new script is installed it
    // sets the grid mode passed in, here gmZRPRW.
    const bool loaded = form->LoadConfigScript("zrp.cfg", form->ZRPInventoryButton, gmZRPRW);

    EXPECT_EQ(loaded, c.loads);
    // The name is stored even when the file does not exist.
    EXPECT_EQ(CmdParams.ScriptFile, "zrp.cfg");
    if (*c.box != '\0') {
        EXPECT_THAT(BoxTexts(), ElementsAre(c.box));
        EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
    } else {
        EXPECT_THAT(BoxTexts(), IsEmpty());
    }
    const std::vector<AnsiString> log = LogTexts();
    // Only lines added by the load are compared, since opening the window already filled the log.
    const std::vector<AnsiString> newLines(log.begin() + logBefore, log.end());
    if (*c.logLine != '\0')
        EXPECT_THAT(newLines, ElementsAre(c.logLine));
    else
        EXPECT_THAT(newLines, IsEmpty());
    EXPECT_EQ(bool(form->ZRPInventoryButton->Enabled), c.startEnabled);
    EXPECT_FALSE(form->ZRPReadButton->Enabled);
    // Installing comes before the section scan: when the scan fails on a hex line where a name is
    // due, the new script and gmZRPRW are still in place although the load returns false.
    if (c.installed) {
        EXPECT_THAT(CmdParams.ScriptLines.Lines(), ElementsAreArray(Lines(c.script)));
        EXPECT_EQ(CmdParams.GridMode, gmZRPRW);
    } else {
        EXPECT_THAT(CmdParams.ScriptLines.Lines(), ElementsAreArray(PreviousScript));
        EXPECT_EQ(CmdParams.GridMode, gmNone);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLoading,
    ::testing::Values(
        LoadCase{"MissingFile", nullptr, false, "Configuration file zrp.cfg not found", "", true, false},
        LoadCase{"ReadAndStopMissing", "CONFIGURE\nEND\nAUTOREAD\nEND\n", false,
                 "Missing minimum configuration data item READ in zrp.cfg", "", true, false},
        LoadCase{"RequiredLinesInLowerCase", "configure\nEND\nread\nEND\nautoread\nEND\nstop\nEND\n",
                 true, "", "", false, true},
        LoadCase{"TrailingBlankDoesNotCount", "CONFIGURE\nEND\nREAD \nEND\nAUTOREAD\nEND\nSTOP\nEND\n",
                 false, "Missing minimum configuration data item READ in zrp.cfg", "", true, false},
        LoadCase{"RequiredLineInsideASection",
                 "CONFIGURE\nEND\nREAD\nEND\nAUTOREAD\n# STOP follows as a line of this section\nSTOP\nEND\n",
                 true, "", "", false, true},
        LoadCase{"HexLineOnLineOne", "70 06 00\n0\nCONFIGURE\nEND\nREAD\nEND\nAUTOREAD\nEND\nSTOP\nEND\n",
                 false, "", "Error: command name is missing on line 1", true, true},
        LoadCase{"HexLineAfterAnEnd",
                 "CONFIGURE\n70 06 00\n0\nEND\n70 08 00\n0\nREAD\nEND\nAUTOREAD\nEND\nSTOP\nEND\n", false, "",
                 "Error: command name is missing on line 5", true, true},
        LoadCase{"SectionEndedByLowerCaseEnd",
                 "CONFIGURE\n70 06 00\n0\nend\n70 08 00\n0\nEND\nREAD\nEND\nAUTOREAD\nEND\nSTOP\nEND\n", true, "",
                 "", false, true},
        LoadCase{"ReadItemBetweenSectionsIsAName",
                 "CONFIGURE\nEND\nREAD_ITEM\n70 08 00\n0\nEND\nREAD\nEND\nAUTOREAD\nEND\nSTOP\nEND\n", true, "", "",
                 false, true},
        LoadCase{"CommentsAndEmptyLinesBetweenSections",
                 "# zrp\n\nCONFIGURE\nEND\n\n# the reads\nREAD\nEND\nAUTOREAD\nEND\nSTOP\nEND\n", true, "", "",
                 false, true},
        LoadCase{"LoneHashIsASectionName",
                 "#\n70 06 00\n0\nEND\nCONFIGURE\nEND\nREAD\nEND\nAUTOREAD\nEND\nSTOP\nEND\n", true, "", "", false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptLoadingPage, ScanLeavesTheLastLineReadInCommandText)
{
    OpenObservedWindow();
    WriteScript(std::string(Minimal) + "# the end\n");
    ASSERT_TRUE(form->LoadConfigScript("zrp.cfg", form->ZRPInventoryButton, gmZRPRW));
    // After a successful scan CommandText holds the file's last line.
    EXPECT_EQ(CmdParams.CommandText, "# the end");

    WriteScript("CONFIGURE\nEND\n70 06 00\n0\nREAD\nEND\nAUTOREAD\nEND\nSTOP\nEND\n");
    ASSERT_FALSE(form->LoadConfigScript("zrp.cfg", form->ZRPInventoryButton, gmZRPRW));
    EXPECT_EQ(CmdParams.CommandText, "70 06 00");
}

// The box for the missing AUTOREAD leaves the button in its start state, so once the file is
// corrected the same button loads it and starts without a second box.
TEST_F(ScriptLoadingPage, CorrectedFileLoadsAfterAMissingRequiredLine)
{
    OpenObservedWindow();
    WriteScript("CONFIGURE\nEND\nREAD\nEND\nSTOP\nEND\n");
    form->ZRPInventoryButtonClick(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Missing minimum configuration data item AUTOREAD in zrp.cfg");
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Start");
    EXPECT_TRUE(form->ZRPInventoryButton->Enabled);

    WriteScript(Minimal);
    form->ZRPInventoryButton->Click();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(form->Running, 1);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Stop");
    EXPECT_FALSE(form->ZRPInventoryButton->Enabled);
    EXPECT_EQ(CmdParams.GridMode, gmZRPRW);
    EXPECT_THAT(CmdParams.ScriptLines.Lines(), ElementsAreArray(Lines(Minimal)));
}

TEST_F(ScriptLoadingPage, MissingScriptStopsThePageWithoutPosting)
{
    OpenObservedWindow();
    // A UID in row 1 shows when the grid is emptied.
    form->ZRPGrid->Cells[1][1] = "0102030405A1";
    form->ZRPInventoryButton->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Configuration file zrp.cfg not found");
    EXPECT_EQ(form->ZRPGrid->Cells[1][1](), "");  // emptied before the load
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Start");
    EXPECT_TRUE(form->ZRPInventoryButton->Enabled);
    EXPECT_EQ(form->Label2->Caption(), "       IDLE");
    // Drain's flush queues behind any job the failed start might have posted, so those jobs would
    // have completed before it does.
    EXPECT_TRUE(Drain());
    EXPECT_EQ(Form().completions.size(), 1u);  // only the flush: nothing was posted
}

// A script that exists but cannot be read: the file error is shown as the application shows an
// escaping exception, and the page is left stopped and usable, with the previous script.
TEST_F(ScriptLoadingPage, UnreadableScriptLeavesThePageStoppedAndUsable)
{
    OpenObservedWindow();
    // The test checks below that the box for the escaping exception carries this title as its
    // caption.
    Application->Title = "RFID VQ6170 Application Software";
    for (const AnsiString& line : PreviousScript) CmdParams.ScriptLines.Add(line);
    std::filesystem::create_symlink("/proc/self/mem", "zrp.cfg");  // exists, and every read fails

    form->ZRPInventoryButton->Click();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0].text, ::testing::StartsWith("Cannot open file \"zrp.cfg\"."));
    EXPECT_EQ(boxes[0].caption, "RFID VQ6170 Application Software");
    EXPECT_EQ(form->Running, 0);
    EXPECT_EQ(form->ZRPInventoryButton->Caption(), "Inventory Start");
    EXPECT_TRUE(form->ZRPInventoryButton->Enabled);
    EXPECT_FALSE(form->ZRPReadButton->Enabled);
    // gmNone and the old lines show that the failed read happened before anything was installed.
    EXPECT_EQ(CmdParams.GridMode, gmNone);
    EXPECT_THAT(CmdParams.ScriptLines.Lines(), ElementsAreArray(PreviousScript));
}

TEST_F(ScriptLoadingPage, SectionLookupIgnoresCaseAndGivesZeroWhenMissing)
{
    OpenObservedWindow();
    // With "# lookup" as the first line, lookup must give CONFIGURE 2 and "Read" 4; READ has to
    // match "Read" regardless of case.
    WriteScript("# lookup\nCONFIGURE\nEND\nRead\nEND\nAUTOREAD\nEND\nSTOP\nEND\n");
    ASSERT_TRUE(form->LoadConfigScript("zrp.cfg", form->ZRPInventoryButton, gmZRPRW));
    form->SelectSection("READ");
    EXPECT_EQ(CmdParams.StartLine, 4);
    form->SelectSection("configure");
    EXPECT_EQ(CmdParams.StartLine, 2);
    form->SelectSection("READBLOCK");
    // A name that heads no section gives 0.
    EXPECT_EQ(CmdParams.StartLine, 0);
}

}  // namespace
