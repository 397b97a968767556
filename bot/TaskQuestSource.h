#pragma once
#include <string>
#include <vector>

#include "bot/QuestTarget.h"
#include "engine/core/Ref.h"

namespace game {
class Hex;
class InteriorEntrance;
class SpendArea;
class InteractableObject;
}  // namespace game

namespace bot {

// A chain of tasks, for testers: each task is a quest played as the quest
// type that asks for it, the next once it is done; the chain is finished
// after the last. The area, object or hex of a task is the one nearest its
// point.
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
            Enter,   // walk into the interior behind the entrance nearest point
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

    explicit TaskQuestSource(std::vector<Task> tasks) : _tasks(std::move(tasks)) {}
    bool IsChainFinished() override;
    std::optional<QuestTarget> Current() override;
    std::string FinishedLine() const override;
    void OnGoalDone() override;

    // What a task asks, for lines: "gather 3 Wood".
    static std::string Describe(const Task& task);

private:
    const Task& CurrentTask() const;
    bool IsDone(const Task& task);
    // Forgets what the last task was about, for the next.
    void Next();
    game::SpendArea* Area();
    game::InteractableObject* Interactable();
    game::Hex* LockedHex();
    game::InteriorEntrance* Entrance();

    std::vector<Task> _tasks;
    size_t _current = 0;
    engine::Ref<game::SpendArea> _area;
    engine::Ref<game::InteractableObject> _interactable;
    engine::Ref<game::Hex> _hex;
    engine::Ref<game::InteriorEntrance> _entrance;
    bool _isGoalDone = false;
};

}  // namespace bot
