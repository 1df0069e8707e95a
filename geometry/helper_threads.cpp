#include "helper_threads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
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
        Call call;
        call.work = &work;
        std::unique_lock lock(mutex_);
        while (int(threads_.size()) < count) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break;
            }
        }
        call.places = std::min(count, int(threads_.size()));
        if (call.places > 0)
            calls_.push_back(&call);
        lock.unlock();
        wake_.notify_all();
        call.runCatching();
        lock.lock();
        // The caller's own work has returned: the work is done or in hand on
        // the helpers that took a place, and a place taken now would find
        // nothing left to do.
        call.places = 0;
        std::erase(calls_, &call);
        finished_.wait(lock, [&] { return call.running == 0; });
        if (call.failure)
            std::rethrow_exception(call.failure);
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
    // One call's work and the places on the helpers it still offers.
    struct Call {
        const std::function<void()>* work = nullptr;
        int places = 0;   // not yet taken
        int running = 0;  // taken, whose work has not returned
        std::mutex failureMutex;
        std::exception_ptr failure;

        // Runs the work, keeping the first exception of the call (std::bad_alloc,
        // most likely) for the caller: thrown on a helper it would end the
        // program, and on the calling thread it must wait until the helpers are
        // done with what the work refers to.
        void runCatching()
        {
            try {
                (*work)();
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };

    // A helper's life: a place in the oldest call that offers one, then the next.
    void serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            if (stopping_)
                return;
            Call& call = *calls_.front();
            if (--call.places == 0)
                calls_.pop_front();
            ++call.running;
            lock.unlock();
            call.runCatching();
            lock.lock();
            if (--call.running == 0)
                finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    std::deque<Call*> calls_;  // the calls with places to take, oldest first
    bool stopping_ = false;
};

}  // namespace

void runOnHelpers(int helpers, const std::function<void()>& work)
{
    static Helpers pool;
    pool.run(helpers, work);
}

}  // namespace moon
