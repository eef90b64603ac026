// The engine's notifications: each one stores what it hands over and runs its GUI-thread
// half through Synchronize, which blocks the engine until the window has run it.
#include "ComWindow.h"
#include "TCom.h"

void TCom::Log(const AnsiString& text)
{
    if (IsMainThread()) {  // the frame builder run by the window: write at once
        if (text.empty()) MainForm->LogEmptyLine(); else MainForm->Log(text);
        return;
    }
    LogText = text;
    Synchronize([this] { SyncLog(); });
}

void TCom::ClearGrid(std::int8_t mode)
{
    GridMode = mode;
    Synchronize([this] { SyncClearGrid(); });
}

void TCom::NotifyStatus(std::int8_t option)
{
    NotifyOption = option;
    NotifyJob = nullptr;
    Synchronize([this] { SyncNotify(); });
}

void TCom::NotifyProcessing() { NotifyStatus(coProcessing); }
void TCom::NotifyOk() { NotifyStatus(coOk); }
void TCom::NotifyError() { NotifyStatus(coError); }

void TCom::NotifyDone(TCmdParams* job)
{
    NotifyOption = job->Callback;
    NotifyJob = job;
    Synchronize([this] { SyncNotify(); });
}

void TCom::SyncLog()
{
    if (LogText.empty()) MainForm->LogEmptyLine(); else MainForm->Log(LogText);
}

void TCom::SyncClearGrid()
{
    switch (GridMode) {
    case gmZRPRW: MainForm->ClearZRPGrid(); break;
    case gmZRPRO: MainForm->ClearZRPROGrid(); break;
    case gmISOA: MainForm->ClearISOAGrid(); break;
    default: break;
    }
}

void TCom::SyncNotify()
{
    MainForm->OnComCallback(NotifyOption, NotifyJob);
}
