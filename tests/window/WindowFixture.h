// A test fixture that makes the main window as the application does (construction, then the
// port search) against a link folder of COM ports, with message boxes recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PortFolder.h"
#include "main.h"

struct RecordedBox {
    AnsiString text;
    AnsiString caption;
    int flags = 0;
};

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture();
    ~WindowFixture() override;

    // Creates the window (its port search runs) and shows it (its first showing runs).
    void OpenWindow();
    // Closes the window, as its close box does, when it still has its engine.
    void CloseWindow();

    // The log pane's lines as shown, and each line's text after its "hh:mm:ss " prefix.
    std::vector<AnsiString> LogLines() const;
    std::vector<AnsiString> LogTexts() const;
    static bool HasTimePrefix(const AnsiString& line);

    PortFolder ports;  // empty until a test links ports; outlives the window
    std::unique_ptr<TMainForm> form;
    std::vector<RecordedBox> boxes;

private:
    TModalPresenter previousPresenter_;
};

// True when `expected` occurs in `lines` in this order, other lines between them allowed.
bool ContainsInOrder(const std::vector<AnsiString>& lines, const std::vector<AnsiString>& expected);
