#pragma once
#include <functional>

namespace engine {

// Why a step of the store's review flow failed.
enum class ReviewError {
    None = 0,
    Unavailable,     // the store app is missing or too old
    NoActivity,      // the game is not in the foreground
    RequestFailed,   // the review information could not be fetched
    LaunchFailed,    // the review dialogue could not be shown
};

const char* ReviewErrorName(ReviewError error);

// The store's in-app review flow: first fetch the review information, then
// launch the dialogue with it. Each step answers through its callback, on the
// phone some frames later. This base is the stand-in: it answers at once,
// logs each step, and fails a step when told to (for tests). A front end
// derives from it and talks to the store.
class StoreReview {
public:
    using Done = std::function<void(ReviewError)>;

    virtual ~StoreReview() = default;

    virtual void RequestReviewInfo(Done done);
    // Only after a successful RequestReviewInfo.
    virtual void LaunchReviewFlow(Done done);

    void FailRequestWith(ReviewError error) { _requestError = error; }
    void FailLaunchWith(ReviewError error) { _launchError = error; }
    int RequestCount() const { return _requestCount; }
    int LaunchCount() const { return _launchCount; }

private:
    ReviewError _requestError = ReviewError::None;
    ReviewError _launchError = ReviewError::None;
    bool _hasInfo = false;
    int _requestCount = 0;
    int _launchCount = 0;
};

}  // namespace engine
