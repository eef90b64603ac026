// The window for the tag-page tests: a working folder of its own for the scripts, every
// completion that the dispatcher receives recorded, and a simulated board on COM5 when a test
// connects one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SimulatedBoard.h"
#include "WindowFixture.h"

// The main window, recording each job completion before its handler runs.
class ObservedForm : public TMainForm {
public:
    using TMainForm::TMainForm;

    struct Completion {
        int option;
        int kind;
        int result;  // the job's Command as the engine handed it over
    };
    std::vector<Completion> completions;
    // Runs after each completion's handler, as a user acting at that moment would.
    std::function<void(int option)> afterCompletion;

    void OnComCallback(int option, TCmdParams* job) override;
};

class PageFixture : public WindowFixture {
protected:
    PageFixture();
    ~PageFixture() override;

    // The window as the application makes it, without a board.
    void OpenObservedWindow();
    // A simulated board on COM5, the window opened and connected to it.
    void ConnectBoard();

    void WriteScript(const std::string& text, const std::string& name = "zrp.cfg");
    void UseExampleScript();

    ObservedForm& Form() { return static_cast<ObservedForm&>(*form); }
    // Completions with this option so far; waits until there are at least `count`.
    std::size_t Completions(int option) const;
    bool WaitForCompletions(int option, std::size_t count);
    // Posts a single command (the only kind the pages never post) behind whatever is queued and
    // waits for its completion, so that every job posted before it has completed too.
    bool Drain();

    // The grid's UIDs, rows 1 on, as "channel UID" texts; empty rows left out.
    std::vector<std::string> GridEntries();

    std::unique_ptr<boardsim::SimulatedBoard> board;

private:
    std::filesystem::path previousFolder_;
    std::filesystem::path folder_;
};
