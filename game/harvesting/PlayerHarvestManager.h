#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/physics/Collider.h"

namespace engine {
class Animator;
}

namespace game {

class Damageable;
class HarvestTool;
class Player;

// The hero's harvesting, on the player's object or among its children. While
// the hero stands still (and may move, is not fighting and not in an
// interaction) it looks for nodes in reach of each tool in turn, brings out
// the first tool that finds one, turns the hero toward it and plays the
// tool's swing; each swing's hit moment (DoHarvestHit, from the animation)
// hits every living node found. After harvesting was impossible the hero has
// to walk once before it starts again, so it never chops on its own after a
// dialogue or at the scene's start.
class PlayerHarvestManager : public engine::Behaviour {
public:
    static constexpr int kMaxDetected = 5;
    static constexpr const char* kHarvestSpeedParameter = "HarvestSpeed";

    // Centre of the reach sphere (this object when unset).
    engine::Ref<engine::Transform> detectTransform;
    float detectRadius = 5;
    // Multiplies the tool's damage (player upgrades).
    float HarvestPowerMultiplier = 1;
    // Grace time before the tool is put away when nothing is in reach.
    float toolUseStopDelay = 1;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("detectTransform", &PlayerHarvestManager::detectTransform)
            .Field("detectRadius", &PlayerHarvestManager::detectRadius)
            .Field("HarvestPowerMultiplier", &PlayerHarvestManager::HarvestPowerMultiplier)
            .Field("toolUseStopDelay", &PlayerHarvestManager::toolUseStopDelay);
    }

    // The swing's hit moment: the current tool hits each living node of the
    // last query (only the allowed targets while that list is not empty).
    void DoHarvestHit();

    // Adds to the allowed-targets list; while it is not empty only these
    // nodes take hits.
    void SetOnlyAttackTargets(const std::vector<Damageable*>& targets);
    void ResetOnlyAttackTargets() { _onlyCanAttackToThese.clear(); }
    const std::vector<engine::Ref<Damageable>>& OnlyAttackTargets() const {
        return _onlyCanAttackToThese;
    }

    void StartToUseTargetTool(HarvestTool* tool);
    void StopToUseTargetTool(HarvestTool* tool);
    // Puts the current tool away without touching its animator flag.
    void StopToUseCurrentTool();
    // Ends the current tool's swing and puts every tool away.
    void StopToUseAllTools();

    float HarvestSpeed() const { return _harvestSpeed; }
    // Also sets the animator float "HarvestSpeed".
    void SetHarvestSpeed(float value);

    HarvestTool* CurrentTool() const { return _currentTool.Get(); }
    const std::vector<engine::Ref<HarvestTool>>& Tools() const { return _tools; }
    int DetectedCount() const { return _detectedCount; }
    engine::Collider* DetectedCollider(int index) const;
    bool IsPlayerMoved() const { return _isPlayerMoved; }
    float ToolUseStopDelayTimeLeft() const { return _toolUseStopDelayTimeLeft; }

protected:
    void Start() override;
    void Update() override;

private:
    bool IsHarvestingPossible() const;
    // True while the hero's weapons are out for a fight.
    bool IsWeaponsInAttackMode() const;
    HarvestTool* DetectWithTools();
    bool IsAllowedTarget(const Damageable& damageable) const;
    engine::Animator* GetAnimator() const;
    void SetToolFlag(const HarvestTool& tool, bool value) const;

    engine::Ref<Player> _player;
    std::vector<engine::Ref<HarvestTool>> _tools;
    engine::Ref<HarvestTool> _currentTool;
    std::array<engine::Ref<engine::Collider>, kMaxDetected> _detectedColliders;
    int _detectedCount = 0;
    std::vector<engine::Ref<Damageable>> _onlyCanAttackToThese;
    float _harvestSpeed = 1;
    float _toolUseStopDelayTimeLeft = 1;
    bool _isPlayerMoved = false;
};

}  // namespace game
