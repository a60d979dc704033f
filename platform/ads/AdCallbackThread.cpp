/*
 * Queued callbacks run one at a time, first in, first out, on a single worker thread. Scheduling
 * stamps a callback with its due time and wakes the worker, which sleeps until the front item is
 * due, takes it off the queue and runs it with the mutex released. Waiting for idle uses a second
 * condition, signalled when the worker finds the queue empty.
 */
#include "platform/ads/AdCallbackThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

class Worker {
public:
    Worker() : m_thread([this] { Run(); }) {}
    ~Worker() {
        {
            // Set under the mutex, so the worker cannot miss the wake-up between testing the flag
            // and going to sleep.
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void Schedule(double delaySeconds, std::function<void()> work) {
        {
            std::lock_guard lock(m_mutex);
            const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(delaySeconds));
            m_queue.push_back({due, std::move(work)});
        }
        m_wake.notify_all();
    }
    void WaitIdle() {
        std::unique_lock lock(m_mutex);
        // m_busy covers the callback already taken off the queue but still running. A callback
        // must not wait here itself, since the flag stays set until it returns.
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }

private:
    struct Item {
        Clock::time_point due;
        std::function<void()> work;
    };
    void Run() {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_queue.empty()) {
                m_idle.notify_all();
                m_wake.wait(lock);
                continue;
            }
            // In order: a later item never overtakes an earlier one, even with a shorter delay.
            if (Clock::now() < m_queue.front().due) {
                // With delays of 2 s and then 0.1 s, the second callback also runs only after
                // about 2 s.
                m_wake.wait_until(lock, m_queue.front().due);
                continue;
            }
            Item item = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            // Released so that the callback, or another thread meanwhile, can schedule more work
            // without deadlock.
            lock.unlock();
            item.work();
            lock.lock();
            m_busy = false;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<Item> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    // Declared last, so the mutex, conditions, queue and flags exist before Run starts using them.
    std::thread m_thread;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void AdCallbackThread::Schedule(double delaySeconds, std::function<void()> work) {
    TheWorker().Schedule(delaySeconds, std::move(work));
}

void AdCallbackThread::WaitIdle() {
    TheWorker().WaitIdle();
}

}  // namespace platform
