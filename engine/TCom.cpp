// The engine's life cycle, the job ring and the loop.
#include "TCom.h"

#include <pthread.h>

#include "AppCore.h"

TCom::TCom(bool CreateSuspended, unsigned idleWaitMs) : TThread(CreateSuspended), IdleWaitMs(idleWaitMs)
{
    WakeEvent.ResetEvent();
    // Every member is set: the thread may start now.
    if (!CreateSuspended) Start();
}

TCom::~TCom()
{
    if (!Finished()) Stop();
    ClosePort();
    // Jobs are left only by an engine that never ran its loop.
    while (QueueTail != QueueHead) {
        QueueTail = (QueueTail + 1) % RingSize;
        delete Queue[QueueTail];
    }
}

void TCom::PostJob(std::int8_t kind, TCmdParams* templ)
{
    QueueLock.Acquire();
    if (Terminated()) {  // a job posted while the engine stops is dropped silently
        QueueLock.Release();
        return;
    }
    const int next = (QueueHead + 1) % RingSize;
    if (next == QueueTail) {
        QueueLock.Release();
        Application->MessageBox("Too many commands pending, current command has been discarded.", "Warning:",
                                MB_OK | MB_ICONINFORMATION);
        return;
    }
    Queue[next] = NewJobFromTemplate(kind, *templ);
    QueueHead = next;
    WakeEvent.SetEvent();
    QueueLock.Release();
}

void TCom::Stop()
{
    QueueLock.Acquire();
    Terminate();
    QueueLock.Release();
    WakeEvent.SetEvent();
    WaitFor();  // on the GUI thread this keeps serving the engine's notifications
}

void TCom::NameThread()
{
    // Names the thread for debuggers and tools like top -H. (The Windows debugger's naming
    // exception has no counterpart here; the platform call does the same.)
    pthread_setname_np(pthread_self(), "TCom");
}

void TCom::Execute()
{
    NameThread();
    for (;;) {
        QueueLock.Acquire();
        if (QueueTail != QueueHead) {
            QueueTail = (QueueTail + 1) % RingSize;
            CurrentJob = Queue[QueueTail];
            Queue[QueueTail] = nullptr;
            QueueLock.Release();
            RunJob(CurrentJob);
            CurrentJob = nullptr;
            continue;
        }
        if (Terminated()) {
            QueueLock.Release();
            return;
        }
        if (Connected == 1 && AutoRun == 1) {
            QueueLock.Release();
            RunAutoJob();
            continue;
        }
        // Reset under the lock: a post in between sets the event again and is not missed.
        WakeEvent.ResetEvent();
        QueueLock.Release();
        const TWaitResult woken = WakeEvent.WaitFor(IdleWaitMs);
        if (woken == wrAbandoned || woken == wrError) {
            QueueLock.Acquire();
            Terminate();
            QueueLock.Release();
        }
    }
}
