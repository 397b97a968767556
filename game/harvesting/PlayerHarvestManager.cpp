/*
 * Each frame this decides whether the player may harvest, asks physics tool by tool for colliders
 * in reach, and shows or hides tools to match the answer. The colliders of the latest query are
 * kept as shared state: Update turns the player toward the first of them, and DoHarvestHit later
 * damages them without a query of its own. A tool's visibility and its animator flag are switched
 * separately, so whoever puts a tool away must clear the flag while that tool is still known.
 */
#include "game/harvesting/PlayerHarvestManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/physics/Physics.h"
#include "game/damageables/Damageable.h"
#include "game/harvesting/HarvestTool.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerMovement.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerHarvestManager)

void PlayerHarvestManager::Start() {
    _player = GetGameObject().GetComponentInParent<Player>();
    if (!_player)
        engine::Log::Error("PlayerHarvestManager '" + GetGameObject().Name() +
                           "' is not on a player");
    // List order is priority, since DetectWithTools stops at the first tool that finds something.
    // Inactive children are included, so a tool that starts hidden is still listed.
    _tools.clear();
    for (HarvestTool* tool : GetGameObject().GetComponentsInChildren<HarvestTool>(true)) {
        _tools.emplace_back(tool);
        tool->Hide();
    }
}

void PlayerHarvestManager::Update() {
    Player* player = _player.Get();
    if (!player) return;
    if (!IsHarvestingPossible()) {
        // Rewritten on every blocked frame, so the last one decides. Walking leaves it true and
        // harvesting starts on stopping; an interaction while standing leaves it false.
        _isPlayerMoved = player->IsMoving();
        StopToUseAllTools();
        return;
    }
    // Standing still since the scene began, or since harvesting was last
    // impossible: wait for a first step.
    if (!_isPlayerMoved) return;

    if (HarvestTool* chosen = DetectWithTools()) {
        if (chosen != _currentTool.Get()) {
            if (HarvestTool* previous = _currentTool.Get()) {
                // The old swing's flag goes down with it, or both swings
                // would stay asked for.
                if (previous->AnimationBoolKey() != chosen->AnimationBoolKey())
                    SetToolFlag(*previous, false);
                // This also empties _currentTool, so it has to come before the new tool is
                // started. When both tools share a flag, the flag simply stays on through the
                // change.
                StopToUseTargetTool(previous);
            }
            StartToUseTargetTool(chosen);
        }
        // The first collider is whichever the query listed first; no distances are compared.
        if (engine::Collider* first = DetectedCollider(0))
            if (PlayerMovement* movement = player->playerMovement.Get())
                movement->RotateToTargetInUpdate(&first->GetTransform());
        return;
    }
    // The tool stays current with its flag on during the grace time, but the last query found
    // nothing, so a swing landing now hits nothing. From 1 second at 0.25 per frame, four frames
    // count down to 0 and the fifth puts the tool away.
    if (_toolUseStopDelayTimeLeft > 0)
        _toolUseStopDelayTimeLeft -= engine::Time::DeltaTime();
    else
        StopToUseAllTools();
}

bool PlayerHarvestManager::IsWeaponsInAttackMode() const {
    const Player* player = _player.Get();
    return player && player->IsInAttackMode();
}

bool PlayerHarvestManager::IsHarvestingPossible() const {
    const Player* player = _player.Get();
    return player && player->IsCanMove() && !player->IsMoving() && !IsWeaponsInAttackMode() &&
           !player->IsInInteraction();
}

// Each query overwrites the one before, so the stored colliders belong to the tool that is
// returned. The buffer holds kMaxDetected entries, which also caps how many nodes one swing can
// hit.
HarvestTool* PlayerHarvestManager::DetectWithTools() {
    const engine::Transform& centre = detectTransform ? *detectTransform : GetTransform();
    std::array<engine::Collider*, kMaxDetected> found{};
    for (const auto& ref : _tools) {
        HarvestTool* tool = ref.Get();
        if (!tool) continue;
        const int count = engine::Physics::OverlapSphereNonAlloc(centre.Position(), detectRadius,
                                                                 found, tool->TargetLayer());
        _detectedCount = count;
        // Unused slots are emptied too: a count of 2 fills slots 0 and 1 and nulls 2 to 4.
        for (int i = 0; i < kMaxDetected; ++i)
            _detectedColliders[static_cast<size_t>(i)] =
                i < count ? found[static_cast<size_t>(i)] : nullptr;
        if (count > 0) return tool;
    }
    return nullptr;
}

// Can be null even for an index within the count, so callers check the result.
engine::Collider* PlayerHarvestManager::DetectedCollider(int index) const {
    if (index < 0 || index >= _detectedCount) return nullptr;
    return _detectedColliders[static_cast<size_t>(index)].Get();
}

// Does not put away an earlier tool or clear its flag; the caller does that first, as Update does.
void PlayerHarvestManager::StartToUseTargetTool(HarvestTool* tool) {
    if (!tool) return;
    _currentTool = tool;
    _toolUseStopDelayTimeLeft = toolUseStopDelay;
    tool->Show();
    SetToolFlag(*tool, true);
}

// Leaves the animator flag alone. Hiding a tool that is not the current one keeps _currentTool as
// it is.
void PlayerHarvestManager::StopToUseTargetTool(HarvestTool* tool) {
    if (!tool) return;
    if (_currentTool.Get() == tool) _currentTool = nullptr;
    tool->Hide();
}

void PlayerHarvestManager::StopToUseCurrentTool() {
    if (HarvestTool* current = _currentTool.Get()) StopToUseTargetTool(current);
}

void PlayerHarvestManager::StopToUseAllTools() {
    HarvestTool* current = _currentTool.Get();
    if (!current) return;
    // Must precede the loop, which empties _currentTool and does not touch flags. The early return
    // above keeps the repeated calls from blocked frames cheap.
    SetToolFlag(*current, false);
    for (const auto& tool : _tools) StopToUseTargetTool(tool.Get());
}

void PlayerHarvestManager::DoHarvestHit() {
    const HarvestTool* tool = _currentTool.Get();
    if (!tool) return;
    // Worked out once and given in full to each target, not shared out: power 10 with multiplier
    // 1.5 deals 15 to every node hit.
    const float damage = tool->DamagePower() * HarvestPowerMultiplier;
    // Results of the last query; dead nodes among them take no hit.
    std::vector<Damageable*> hit;
    for (int i = 0; i < _detectedCount; ++i) {
        engine::Collider* collider = DetectedCollider(i);
        Damageable* target =
            collider ? collider->GetGameObject().GetComponent<Damageable>() : nullptr;
        // Life is checked at the hit, not at the query, because a node can die between the two.
        // Colliders whose own object has no Damageable are passed over.
        if (!target || !target->IsAlive() || !IsAllowedTarget(*target)) continue;
        // A node with two colliders is still hit once per swing.
        if (std::find(hit.begin(), hit.end(), target) != hit.end()) continue;
        hit.push_back(target);
        target->GetHit(damage, nullptr);
    }
}

bool PlayerHarvestManager::IsAllowedTarget(const Damageable& damageable) const {
    // An empty list means no restriction, not that nothing may be hit.
    if (_onlyCanAttackToThese.empty()) return true;
    return std::any_of(_onlyCanAttackToThese.begin(), _onlyCanAttackToThese.end(),
                       [&](const engine::Ref<Damageable>& d) { return d.Get() == &damageable; });
}

void PlayerHarvestManager::SetOnlyAttackTargets(const std::vector<Damageable*>& targets) {
    // Nulls and repeats are dropped: passing a, a and null to an empty list adds a once.
    for (Damageable* target : targets) {
        if (!target) continue;
        const bool isListed =
            std::any_of(_onlyCanAttackToThese.begin(), _onlyCanAttackToThese.end(),
                        [&](const engine::Ref<Damageable>& d) { return d.Get() == target; });
        if (!isListed) _onlyCanAttackToThese.emplace_back(target);
    }
}

void PlayerHarvestManager::SetHarvestSpeed(float value) {
    _harvestSpeed = value;
    if (engine::Animator* animator = GetAnimator())
        animator->SetFloat(kHarvestSpeedParameter, value);
}

engine::Animator* PlayerHarvestManager::GetAnimator() const {
    // Before Start has run _player is still empty, so the player is looked up directly; this lets
    // SetHarvestSpeed work that early.
    const Player* player = _player ? _player.Get() : GetGameObject().GetComponentInParent<Player>();
    if (!player) return nullptr;
    if (PlayerAnimator* animator = player->playerAnimator.Get())
        if (engine::Animator* a = animator->GetAnimator()) return a;
    return player->GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

void PlayerHarvestManager::SetToolFlag(const HarvestTool& tool, bool value) const {
    // A tool without a key has no swing flag to set; it is still shown and still detects.
    if (tool.AnimationBoolKey().empty()) return;
    if (engine::Animator* animator = GetAnimator())
        animator->SetBool(tool.AnimationBoolKey(), value);
}

}  // namespace game
