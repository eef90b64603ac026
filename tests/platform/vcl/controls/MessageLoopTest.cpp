// The application's loop: the main form shows when it starts, Synchronize calls from a
// worker run on the GUI thread while it runs, and closing the main form ends it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AppCore.h"
#include "BoxRecorder.h"
#include "Classes.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "UserActions.h"

namespace {

class Worker : public TThread {
public:
    explicit Worker(std::function<void()> call) : TThread(false), call_(std::move(call)) { Start(); }
    ~Worker() override { WaitFor(); }

protected:
    void Execute() override
    {
        for (int i = 0; i < 3; ++i) Synchronize(call_);
    }

private:
    std::function<void()> call_;
};

class MainFormForTest : public TForm {
public:
    explicit MainFormForTest(TComponent* owner) : TForm(owner)
    {
        OnCreate = [this](TObject*) { ++created; };
        OnShow = [this](TObject*) { ++shown; };
        OnClose = [this](TObject*, TCloseAction&) { ++closed; };
    }
    int created = 0;
    int shown = 0;
    int closed = 0;
};

TEST(MessageLoop, SynchronizeFromAWorkerRunsOnTheGuiThreadWhileTheLoopRuns)
{
    MainFormForTest* form = nullptr;
    CreateForm(form);
    std::unique_ptr<MainFormForTest> owned(form);
    ASSERT_EQ(MainFormOfApplication(), form);
    EXPECT_EQ(form->created, 1);

    const std::thread::id guiThread = std::this_thread::get_id();
    std::atomic<int> onGui = 0, elsewhere = 0;
    std::unique_ptr<Worker> worker;
    // Once the loop runs, a worker synchronizes; its last call closes the main form.
    form->OnShow = [&](TObject*) {
        ++form->shown;
        worker = std::make_unique<Worker>([&] {
            (std::this_thread::get_id() == guiThread ? onGui : elsewhere)++;
            if (onGui == 3) form->Close();
        });
    };
    Application->Run();  // returns when the main form has closed

    EXPECT_EQ(onGui, 3);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(form->shown, 1);
    EXPECT_EQ(form->closed, 1);
    EXPECT_FALSE(form->Visible);
    worker.reset();
    SetMainForm(nullptr);
}

TEST(MessageLoop, CloseRunsOnCloseWhichMayKeepTheWindow)
{
    TForm form(nullptr);
    TCloseAction answer = caNone;
    int closes = 0;
    form.OnClose = [&](TObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        action = answer;
        ++closes;
    };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.Visible);
    answer = caFree;
    UserCloseBox(&form);
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(closes, 2);
}

TEST(MessageLoop, ShowRunsOnShowEachTimeTheFormBecomesVisible)
{
    TForm form(nullptr);
    int shows = 0;
    form.OnShow = [&](TObject*) { ++shows; };
    form.Show();
    form.Show();
    form.Visible = false;
    form.Show();
    EXPECT_EQ(shows, 2);
}

}  // namespace
