// The tag-page fixture with both example scripts in the working folder, and views of what the
// pages show and what the board received.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "testing/UserActions.h"

class TagPageFixture : public PageFixture {
protected:
    void UseExampleScripts()
    {
        for (const char* name : {"zrp.cfg", "isoa.cfg"})
            std::filesystem::copy_file(std::filesystem::path(RFID_EXAMPLES_DIR) / name, name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // The grid's entries, rows 1 on, as "channel UID"; empty rows left out.
    static std::vector<std::string> Entries(TStringGrid* grid)
    {
        std::vector<std::string> entries;
        for (int row = 1; row < grid->RowCount; ++row) {
            const AnsiString channel = grid->Cells[0][row];
            const AnsiString uid = grid->Cells[1][row];
            if (!channel.empty() || !uid.empty()) entries.push_back(channel + " " + uid);
        }
        return entries;
    }

    // The frames the board received, each without STX, LEN, CHK and ETX: TYPE and payload.
    std::vector<boardsim::Bytes> Commands() const
    {
        std::vector<boardsim::Bytes> commands;
        for (const auto& frame : board->ReceivedFrames())
            if (frame.bytes.size() >= 4)
                commands.emplace_back(frame.bytes.begin() + 2, frame.bytes.end() - 2);
        return commands;
    }
    std::size_t CountCommand(const boardsim::Bytes& command) const
    {
        const auto all = Commands();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), command));
    }

    // Results of the completions with this option, in order.
    std::vector<int> Results(int option)
    {
        std::vector<int> results;
        for (const auto& c : Form().completions)
            if (c.option == option) results.push_back(c.result);
        return results;
    }

    // The line after which the template's script holds the section (its StartLine).
    static int SectionStart(const char* name) { return CmdParams.ScriptLines.IndexOf(name) + 1; }

    // Log texts written since `from` lines were there.
    std::vector<AnsiString> LogSince(std::size_t from) const
    {
        const auto texts = LogTexts();
        return {texts.begin() + static_cast<std::ptrdiff_t>(std::min(from, texts.size())), texts.end()};
    }
};

// Read-buffer command and the stop sections of the example scripts.
inline const boardsim::Bytes ReadBuffer{0x72};
inline const boardsim::Bytes StopAir{0x70, 0x08, 0x00};
inline const boardsim::Bytes ResumeOff{0x70, 0x06, 0x00};
