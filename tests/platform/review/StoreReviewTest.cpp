/*
 * Runs the review flow with and without a prior request and checks the error text and the launch
 * count, which is static and so is reset first.
 */
#include "platform/review/StoreReview.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(StoreReview, RequestThenLaunchSucceedsAndCountsOnePrompt) {
    StoreReview::ResetCounts();
    // A non-empty start value shows whether the callback ran, since success is reported as an
    // empty string.
    std::string launchError = "not called";
    StoreReview::RequestReviewFlow([&](const std::string& error, ReviewInfo info) {
        EXPECT_EQ(error, "");
        StoreReview::LaunchReviewFlow(info, [&](const std::string& e) { launchError = e; });
    });
    EXPECT_EQ(launchError, "");
    EXPECT_EQ(StoreReview::LaunchCount(), 1);
}

TEST(StoreReview, LaunchWithoutARequestIsAnError) {
    StoreReview::ResetCounts();
    std::string launchError;
    StoreReview::LaunchReviewFlow(ReviewInfo{}, [&](const std::string& e) { launchError = e; });
    EXPECT_FALSE(launchError.empty());
    EXPECT_EQ(StoreReview::LaunchCount(), 0);
}

}  // namespace
}  // namespace platform
