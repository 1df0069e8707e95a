#include "helper_threads.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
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
        failure_ = nullptr;
        lock.unlock();
        wake_.notify_all();
        runCatching(work);
        lock.lock();
        finished_.wait(lock, [this] { return running_ == 0; });
        job_ = nullptr;
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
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
            runCatching(work);
            lock.lock();
            if (--running_ == 0)
                finished_.notify_all();
        }
    }

    // Runs work(), keeping the first exception of the call (std::bad_alloc,
    // most likely) for the caller: thrown on a helper it would end the program,
    // and on the calling thread it must wait until the helpers are done with
    // what the work refers to.
    void runCatching(const std::function<void()>& work)
    {
        try {
            work();
        } catch (...) {
            const std::lock_guard lock(failureMutex_);
            if (!failure_)
                failure_ = std::current_exception();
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
    std::mutex failureMutex_;
    std::exception_ptr failure_;
};

}  // namespace

void runOnHelpers(int helpers, const std::function<void()>& work)
{
    static Helpers pool;
    pool.run(helpers, work);
}

}  // namespace moon
