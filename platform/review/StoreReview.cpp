/*
 * Answers the two steps of a store review without a store: a request hands out a valid info, and a
 * launch counts only when given such an info. Either callback may be empty.
 */
#include "platform/review/StoreReview.h"

#include <atomic>

#include "engine/core/Log.h"

namespace platform {
namespace {
// Atomic, so launches from several threads are not lost from the count.
std::atomic<int> g_launches = 0;
}

void StoreReview::RequestReviewFlow(const std::function<void(const std::string&, ReviewInfo)>& onDone) {
    engine::Log::Info("store review: review flow requested");
    if (onDone) onDone({}, ReviewInfo{true});
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info,
                                   const std::function<void(const std::string&)>& onDone) {
    if (!info.valid) {
        engine::Log::Warning("store review: launch refused: the review flow was not requested");
        if (onDone) onDone("review flow not requested");
        return;
    }
    // Reached only past the refusal above, so a refused launch leaves the count as it was.
    ++g_launches;
    engine::Log::Info("store review: review prompt launched (no store on this platform; nothing is shown)");
    if (onDone) onDone({});
}

int StoreReview::LaunchCount() {
    return g_launches;
}

void StoreReview::ResetCounts() {
    g_launches = 0;
}

}  // namespace platform
