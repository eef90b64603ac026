// A suspended engine and a recording window: the engine's routines run on the test's thread,
// where every notification reaches the window at once.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "RecordingWindow.h"
#include "TCom.h"

class SuspendedEngine : public ::testing::Test {
protected:
    testsupport::RecordingWindow window;
    std::unique_ptr<TCom> engine = std::make_unique<TCom>(true);
    TCmdParams job;
};
