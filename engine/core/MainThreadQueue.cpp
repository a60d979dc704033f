/*
 * Keeps functions posted from any thread until RunPending runs them in posting order.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    // Calling an empty std::function would throw, so it is not queued.
    if (!action) return;
    std::lock_guard lock(g_mutex);
    g_pending.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(g_mutex);
        // Taking the whole batch lets the actions run unlocked: one may call Post without
        // deadlock, and what it posts waits for the next RunPending.
        due.swap(g_pending);
    }
    for (auto& action : due) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("A main-thread post threw: {}", e.what());
        } catch (...) {
            Log::Error("A main-thread post threw an unknown exception");
        }
    }
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(g_mutex);
    g_pending.clear();
}

int MainThreadQueue::PendingCount() {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(g_pending.size());
}

}  // namespace engine
