#pragma once

#include <functional>
#include <string>

namespace platform {

// What a review request hands to the launch: the store's permission to show its prompt once.
struct ReviewInfo {
    bool valid = false;
};

// The store-review service stand-in. A desktop build has no store, so the flow is logged and answered the
// way a store answers when it decides to show nothing: the request succeeds, the launch completes. Both
// callbacks run before the call returns (on the caller's thread).
class StoreReview {
public:
    // onDone(error, info): error is empty on success.
    static void RequestReviewFlow(
        const std::function<void(const std::string& error, ReviewInfo info)>& onDone);
    // onDone(error): empty on success; an invalid info is an error.
    static void LaunchReviewFlow(const ReviewInfo& info,
                                 const std::function<void(const std::string& error)>& onDone);

    // How many prompts were launched in this run (tests).
    static int LaunchCount();
    static void ResetCounts();
};

}  // namespace platform
