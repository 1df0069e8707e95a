#include "task_threads.h"

#include <system_error>

namespace moon {

TaskThreads::TaskThreads(int count)
{
    for (int n = 0; n < count; ++n) {
        try {
            threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

TaskThreads::~TaskThreads()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    handedOver_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void TaskThreads::handOver(std::function<void()> task)
{
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    handedOver_.notify_one();
}

void TaskThreads::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        handedOver_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty())
            return;
        const std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();  // a packaged task: its exceptions go to its future
        lock.lock();
    }
}

}  // namespace moon
