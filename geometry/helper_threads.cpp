#include "helper_threads.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace moon {
namespace {

class Helpers {
public:
    void run(int count, const std::function<void()>& work)
    {
        count = std::max(0, count);
        const std::lock_guard oneCall(calls_);
        std::unique_lock lock(mutex_);
        while (int(threads_.size()) < count) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break;
            }
        }
        job_ = &work;
        waiting_ = std::min(count, int(threads_.size()));
        running_ = waiting_;
        lock.unlock();
        wake_.notify_all();
        work();
        lock.lock();
        finished_.wait(lock, [this] { return running_ == 0; });
        job_ = nullptr;
    }

    ~Helpers()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

private:
    // A helper's life: each call's work once for each place it takes.
    void serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || waiting_ > 0; });
            if (stopping_)
                return;
            --waiting_;
            const std::function<void()>& work = *job_;
            lock.unlock();
            work();
            lock.lock();
            if (--running_ == 0)
                finished_.notify_all();
        }
    }

    std::mutex calls_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    const std::function<void()>* job_ = nullptr;
    int waiting_ = 0;  // places in the current call not yet taken
    int running_ = 0;  // places taken or to take whose work has not returned
    bool stopping_ = false;
};

}  // namespace

void runOnHelpers(int helpers, const std::function<void()>& work)
{
    static Helpers pool;
    pool.run(helpers, work);
}

}  // namespace moon
