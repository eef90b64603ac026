// Records the application's modal boxes instead of showing them.
#pragma once

#include <vector>

#include "AppCore.h"

struct RecordedBox {
    AnsiString text;
    AnsiString caption;
    int flags;
};

// Installs a presenter that records each box and answers IDOK. The destructor restores the
// presenter that SetPresenter returned, so recorders can nest. Copying is deleted so that the
// restore happens only once.
class BoxRecorder {
public:
    BoxRecorder()
        : previous_(Application->SetPresenter([this](const AnsiString& text, const AnsiString& caption, int flags) {
              boxes.push_back({text, caption, flags});
              return IDOK;
          }))
    {
    }
    ~BoxRecorder() { Application->SetPresenter(previous_); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<RecordedBox> boxes;

private:
    TModalPresenter previous_;
};
