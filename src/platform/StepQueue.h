#pragma once
#include <QList>
#include <QPointer>
#include <functional>

// The steps of one piece of work (a read whose next request an answer brings, a walk through the
// bus's devices), taken one after another from the event loop and never one inside another. A
// step may wait with events running (a paced request, a timed pause), and a step added meanwhile
// would otherwise run inside that wait, one level deeper with every step; it runs once the
// running one has returned, one step per turn of the event loop. The owner going ends the work.
class StepQueue {
public:
    // How a call reaches the event loop: `call` runs later, unless `owner` is gone by then.
    using Post = std::function<void(QObject* owner, std::function<void()> call)>;
    StepQueue(QObject* owner, Post post);

    void add(std::function<void()> step);
    // Whether steps wait for their turn (the one under way not counted).
    bool waiting() const { return !steps_.isEmpty(); }

    // While one lives a step of the work is under way, also one that is not a queued step (the
    // press that sends the work's first request): steps added meanwhile wait for its end.
    class Running {
    public:
        explicit Running(StepQueue& queue);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        StepQueue* queue_;
        // The queue is its owner's: gone with it during the step's waits.
        QPointer<QObject> owner_;
    };

private:
    void postRun();
    void runNext();

    QObject* owner_;
    Post post_;
    QList<std::function<void()>> steps_;
    bool posted_ = false;
    int running_ = 0;
};
