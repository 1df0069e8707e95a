// Helper threads that degrade to the calling thread: starting a thread can
// fail (no room for its stack in a limited address space, a limit on
// processes), and the work must still be done rather than end the program.
#pragma once

#include <functional>

namespace moon {

// Runs work() on the calling thread and on up to `helpers` threads kept for
// the rest of the process, and returns when every one has returned.
// The threads are started the first time they are asked for and then wait for
// the next call: starting a thread waits while another thread of the process
// is loading a library (glibc holds its TLS lock through a whole dlopen, some
// 100 ms for GDAL), and costs on every call besides. When the system cannot
// start one, fewer helpers take part. Calls made at once from several threads
// share the helpers: a helper busy with an earlier call takes a place in a
// later one when it is done there, until the later call's own work on its
// caller returns; so work() must be such that any number of threads, the
// caller alone included, do all of it between them (each taking what is left
// to do until nothing is). A photograph read ahead on one thread so need not
// wait for the unfolding on another to end. An exception that work()
// throws on any thread is thrown to the caller, the first of the call, once
// every thread's work has returned.
void runOnHelpers(int helpers, const std::function<void()>& work);

}  // namespace moon
