/*
 * Extends the window fixture for the page tests. Each test runs inside a fresh temporary folder,
 * so every "zrp.cfg" it writes or copies is read from there and removed afterwards. The window is
 * an ObservedForm that records each completion's option, kind and result. ConnectBoard links a
 * simulated board as COM5 before the window opens, and Drain counts the recorded command
 * completions.
 */
#include "PageFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "testing/UserActions.h"

void ObservedForm::OnComCallback(int option, TCmdParams* job)
{
    // A null job is passed on to the handler but not recorded.
    if (job != nullptr) completions.push_back({option, job->Kind, job->Command});
    TMainForm::OnComCallback(option, job);
    if (job != nullptr && afterCompletion) afterCompletion(option);
}

PageFixture::PageFixture() : previousFolder_(std::filesystem::current_path())
{
    // mkdtemp replaces the six X's and creates the folder; it writes into the template, hence the
    // writable data() of a local string.
    std::string pattern = (std::filesystem::temp_directory_path() / "rfid-pages-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::filesystem::current_path(folder_);
}

PageFixture::~PageFixture()
{
    CloseWindow();  // while the board still answers the closing command
    board.reset();
    // The fixture leaves the folder before removing it.
    std::filesystem::current_path(previousFolder_);
    std::filesystem::remove_all(folder_);
}

void PageFixture::OpenObservedWindow()
{
    form = std::make_unique<ObservedForm>(nullptr);
    form->DoCreate();
    form->Show();
    ProcessMessages();
}

void PageFixture::ConnectBoard()
{
    board = std::make_unique<boardsim::SimulatedBoard>();
    // The link must exist before the window is created, because the port search runs then; COM5 is
    // the only linked port, so ComboBox1's item 0 is COM5.
    ports.Link(5, board->DevicePath());
    OpenObservedWindow();
    UserChoose(form->ComboBox1, 0);
    ASSERT_TRUE(WaitUntil([&] { return form->PortOpen == 1; }));
}

void PageFixture::WriteScript(const std::string& text, const std::string& name)
{
    // Binary mode writes each "\n" exactly as given.
    std::ofstream(name, std::ios::binary) << text;
}

void PageFixture::UseExampleScript()
{
    std::filesystem::copy_file(RFID_EXAMPLES_DIR "/zrp.cfg", "zrp.cfg",
                               std::filesystem::copy_options::overwrite_existing);
}

std::size_t PageFixture::Completions(int option) const
{
    const auto& all = static_cast<const ObservedForm&>(*form).completions;
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&](const auto& c) { return c.option == option; }));
}

bool PageFixture::WaitForCompletions(int option, std::size_t count)
{
    return WaitUntil([&] { return Completions(option) >= count; });
}

bool PageFixture::Drain()
{
    // Only command completions are counted, so page jobs that complete during the wait do not end
    // it early.
    const auto& all = Form().completions;
    const auto commands = [&] {
        return std::count_if(all.begin(), all.end(), [](const auto& c) { return c.kind == jkCommand; });
    };
    const auto before = commands();
    form->Button7Click(nullptr);  // "Flush"
    return WaitUntil([&] { return commands() > before; });
}

std::vector<std::string> PageFixture::GridEntries()
{
    std::vector<std::string> entries;
    // Row 0 is skipped; column 0 supplies the channel and column 1 the UID.
    for (int row = 1; row < form->ZRPGrid->RowCount; ++row) {
        const AnsiString uid = form->ZRPGrid->Cells[1][row];
        if (!uid.empty()) entries.push_back(form->ZRPGrid->Cells[0][row]() + " " + uid);
    }
    return entries;
}
