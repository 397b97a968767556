#pragma once
#include "bot/QuestTarget.h"

namespace bot {

// A chain of one quest: reach a point on the ground. It is finished once the
// hero stands within radius of the point. Testers give it with --bot-goal.
class GoalQuestSource final : public QuestSource {
public:
    // The quest type its one quest plays as.
    static constexpr const char* kTypeName = "QReachTargetPoint";
    // The radius the reach-point strategy walks to.
    static constexpr float kRadius = 1.0f;

    // Only x and z count; the height is the hero's.
    explicit GoalQuestSource(const engine::Vector3& goal) : _goal(goal) {}
    bool IsChainFinished() override;
    std::optional<QuestTarget> Current() override;
    std::string FinishedLine() const override {
        return "Bot: the goal point is reached; the run ends";
    }

private:
    engine::Vector3 _goal;
};

}  // namespace bot
