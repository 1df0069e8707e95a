// Threads kept for tasks handed to them one after another, each task's result
// (or exception) in its future. They are started when the pool is made, not
// when a task comes: a thread cannot be started while another thread of the
// process loads a library (glibc holds its TLS lock through a whole dlopen,
// some 100 ms for GDAL), so a pool made before GDAL loads is not held up by it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace moon {

class TaskThreads {
public:
    // Starts up to `count` threads: fewer when the system cannot start more.
    explicit TaskThreads(int count);
    // Runs the tasks handed over, then ends the threads.
    ~TaskThreads();
    TaskThreads(const TaskThreads&) = delete;
    TaskThreads& operator=(const TaskThreads&) = delete;

    // How many threads there are: with none, nothing may be handed over.
    int count() const { return int(threads_.size()); }

    // Runs task() on a thread of the pool after the tasks handed over before
    // it have begun, in the order handed over.
    template <class Task>
    std::future<std::invoke_result_t<Task&>> run(Task task)
    {
        using Result = std::invoke_result_t<Task&>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> result = packaged->get_future();
        handOver([packaged] { (*packaged)(); });
        return result;
    }

private:
    void handOver(std::function<void()> task);
    void serve();

    std::mutex mutex_;
    std::condition_variable handedOver_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace moon
