/*
 * Answers both review steps inside the call, with the configured error or None, and links them by
 * one flag: a successful request sets it and a launch uses it up, so every launch needs a fresh
 * request.
 */
#include "engine/platform/StoreReview.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

const char* ReviewErrorName(ReviewError error) {
    switch (error) {
        case ReviewError::None: return "None";
        case ReviewError::Unavailable: return "Unavailable";
        case ReviewError::NoActivity: return "NoActivity";
        case ReviewError::RequestFailed: return "RequestFailed";
        case ReviewError::LaunchFailed: return "LaunchFailed";
    }
    return "Unknown";
}

void StoreReview::RequestReviewInfo(Done done) {
    ++_requestCount;
    _hasInfo = _requestError == ReviewError::None;
    Log::Info(std::string("Store review info requested: ") + ReviewErrorName(_requestError));
    if (done) done(_requestError);
}

void StoreReview::LaunchReviewFlow(Done done) {
    ++_launchCount;
    // Launching without the information is what the store refuses too.
    const ReviewError error = !_hasInfo ? ReviewError::LaunchFailed : _launchError;
    // Cleared before done runs, so a new request made from inside the callback keeps its
    // information.
    _hasInfo = false;
    Log::Info(std::string("Store review dialogue launched: ") + ReviewErrorName(error));
    if (done) done(error);
}

}  // namespace engine
