#pragma once

namespace engine {
class Behaviour;
}

namespace game {

// Asks the store for its review dialogue once per install: some minutes into
// the first session (250 s on the first level, else 50 s), never again once
// asked.
class ReviewManager {
public:
    static constexpr const char* kReviewKey = "Review";

    // Starts the countdown as a timed sequence of sequenceOwner (the
    // application manager, which survives scene loads).
    static void Initialize(engine::Behaviour& sequenceOwner);
    // Stores the flag at once and runs the store's review flow on flowOwner.
    static void RequestReview(engine::Behaviour* flowOwner);

    static bool ReviewRequested();
    static void SetReviewRequested(bool isRequested);
};

}  // namespace game
