#include "platform/StepQueue.h"

StepQueue::StepQueue(QObject* owner, Post post) : owner_(owner), post_(std::move(post)) {}

void StepQueue::add(std::function<void()> step)
{
    steps_.append(std::move(step));
    if (running_ == 0)
        postRun();
}

void StepQueue::postRun()
{
    if (posted_)
        return;
    posted_ = true;
    post_(owner_, [this] { runNext(); });
}

void StepQueue::runNext()
{
    posted_ = false;
    // Posted calls are delivered inside any wait: a step under way below takes the next turn
    // once it has returned.
    if (running_ > 0 || steps_.isEmpty())
        return;
    const Running running(*this);
    const std::function<void()> step = steps_.takeFirst();
    step();
}

StepQueue::Running::Running(StepQueue& queue) : queue_(&queue), owner_(queue.owner_)
{
    ++queue_->running_;
}

StepQueue::Running::~Running()
{
    if (!owner_)
        return;
    // One step per turn: a wait that the step ran inside gets its turn back between the steps.
    if (--queue_->running_ == 0 && queue_->waiting())
        queue_->postRun();
}
