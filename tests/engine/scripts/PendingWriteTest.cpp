// A write that the system reports as still pending: the engine must not wait for it for good.
#include <gtest/gtest.h>

#include "FakeEngine.h"

namespace {

TEST(PendingWrite, FailsAfterABoundedWaitAndTheExchangeFindsNoReply)
{
    FakeEngine engine;
    fakeserial::SetWritesPending();
    const std::uint8_t frame[] = {0x02, 0x03, 0x74, 0x77, 0x03};

    EXPECT_EQ(engine.com.WritePort(frame, sizeof frame), 0);
    EXPECT_FALSE(fakeserial::WaitedForever());

    engine.job.Command = ccFlushBuffers;
    engine.com.BuildFrame(&engine.job);
    EXPECT_EQ(engine.com.Transact(&engine.job), exFailed);
    EXPECT_EQ(engine.job.Command, jrNoResponse);
    EXPECT_FALSE(fakeserial::WaitedForever());
}

} // namespace
