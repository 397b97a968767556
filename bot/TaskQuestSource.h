#pragma once
#include <string>
#include <vector>

#include "bot/QuestTarget.h"
#include "engine/core/Ref.h"

namespace game {
class Hex;
class SpendArea;
class InteractableObject;
}  // namespace game

namespace bot {

// A chain of one quest, for testers: one task played as the quest type that
// asks for it, finished once the task is done. The area or object of a task
// is the one nearest its point.
class TaskQuestSource final : public QuestSource {
public:
    struct Task {
        enum class Kind {
            Reach,   // stand within kReachRadius of point
            Gather,  // hold count of item
            Pay,     // pay off the spend area nearest point
            Open,    // open the interactable nearest point
            Unlock,  // unlock the locked hex nearest point
            Tap,     // tap the canvas elements named in buttons, in order
        };
        Kind kind = Kind::Reach;
        // Only x and z count; the height is the hero's.
        engine::Vector3 point{0, 0, 0};
        std::string item;
        int count = 0;
        std::vector<std::string> buttons;
    };
    // The row a tap task plays as: no quest type, the testers' own.
    static constexpr const char* kTapTypeName = "TapButtons";
    // The radius the reach-point strategy walks to.
    static constexpr float kReachRadius = 1.0f;

    explicit TaskQuestSource(Task task) : _task(std::move(task)) {}
    bool IsChainFinished() override;
    std::optional<QuestTarget> Current() override;
    std::string FinishedLine() const override;
    void OnGoalDone() override;

    // What the task asks, for lines: "gather 3 Wood".
    std::string Describe() const;

private:
    game::SpendArea* Area();
    game::InteractableObject* Interactable();
    game::Hex* LockedHex();

    Task _task;
    engine::Ref<game::SpendArea> _area;
    engine::Ref<game::InteractableObject> _interactable;
    engine::Ref<game::Hex> _hex;
    bool _isGoalDone = false;
};

}  // namespace bot
