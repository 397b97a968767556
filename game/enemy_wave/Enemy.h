#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/npc/AttackerNPC.h"

namespace engine {
class MaterialData;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class CollectableDropResource;
class EnemyData;
class RadialAreaIndicator;

// The hostile of waves and camps. Its numbers come from an EnemyData asset;
// a hit makes it hop; with a cooldown, a warning ring and an effect it uses
// an area skill on its target every so often; dead, it drops its loot, shows
// its dead look for 3 s, sinks for 1 s and is switched off. Revive brings it
// back where it first stood, whole and ready to fight.
class Enemy : public AttackerNPC {
public:
    static constexpr float kDeadShowDuration = 3;
    static constexpr float kSinkDuration = 1;
    static constexpr float kSinkHeight = -5;
    static constexpr float kSkillRecoverDuration = 0.75f;
    static constexpr float kSkillShakeDistance = 10;
    static constexpr float kHopPower = 0.1f;
    static constexpr float kHopAlongSource = 0.4f;
    static constexpr float kHopAlongSourceDuration = 0.2f;
    static constexpr float kHopBack = 0.125f;
    static constexpr float kHopBackDuration = 0.1f;

    EnemyData* enemyData = nullptr;
    bool isBoss = false;
    engine::Ref<engine::MeshRenderer> mainRenderer;
    engine::MaterialData* deadMaterial = nullptr;
    bool initializeAtStart = false;
    engine::Ref<CollectableDropResource> collectableDropResource;
    // Seconds between skill uses; 0 means no skill.
    float skillUseCooldown = 0;
    float skillDamageMultiplier = 4;
    engine::Ref<RadialAreaIndicator> radialAreaIndicator;
    engine::Ref<engine::ParticleSystem> skillParticle;
    bool shakeCameraWhenUseSkillIfPlayerCloseEnough = false;
    std::string hitSound = "hit";
    std::string deathSound = "hurt";
    std::string skillSound = "knock";

    static void Reflect(engine::TypeBuilder& t);

    bool IsBoss() const { return isBoss; }
    bool IsUsingSkill() const { return _isUsingSkill; }
    float SkillUseTimeLeft() const { return _skillUseTimeLeft; }
    bool IsDeathSequenceRunning() const { return _deathSequence.IsRunning(); }

    void ManualAwake() override;
    void ManualStart() override;
    void GetHit(float damage, engine::Transform* damageResourcePoint) override;
    void Died() override;
    void Revive() override;
    void ManualUpdate() override;
    void OnDisappeared() override;
    void Initialize(Damageable* initialTarget, bool isWaveMember) override;

    // Starts the area skill on the current target; refused without a ring,
    // an effect or a target.
    void UseSkill();

protected:
    void OnDestroy() override;

private:
    engine::Sequence Skill(engine::Vector3 targetPos);
    engine::Sequence Sink();
    void EndSkill();
    void HideRing();
    void Hop(engine::Transform* damageResourcePoint);
    void ShakeCameraIfPlayerIsClose(const engine::Vector3& point);

    engine::MaterialData* _defaultMaterial = nullptr;
    bool _isDefaultMaterialCaptured = false;
    float _skillUseTimeLeft = 0;
    bool _isUsingSkill = false;
    engine::SequenceHandle _skillSequence;
    engine::SequenceHandle _deathSequence;
};

}  // namespace game
