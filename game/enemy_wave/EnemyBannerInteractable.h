#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/interactable/InteractableObject.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class InjuredVillagerInteractable;

// A hold-to-interact enemy banner that keeps villagers captive. Their rescue
// points are moved beside it with their colliders off, so no captive can be
// freed alone; tearing the banner down frees and heals all of them at once,
// shows the scenery it hid and hides the banner. The level hands each banner
// its id; the opening is saved, and so is each captive's rescue.
class EnemyBannerInteractable : public InteractableObject {
public:
    static constexpr const char* kCaptiveIdSuffix = "_Captive";
    static constexpr float kShowDuration = 0.5f;

    engine::Ref<engine::ParticleSystem> destroyParticle;
    std::vector<engine::Ref<engine::GameObject>> destroyTheseObjectsAfterInteract;
    engine::Ref<engine::Transform> trappedVillagersParent;
    std::vector<engine::Ref<engine::Transform>> effectedObjects;

    EnemyBannerInteractable();
    static void Reflect(engine::TypeBuilder& t);

    // Called by the level controller with the banner's composed id.
    virtual void Init(const std::string& bannerId);
    const std::string& Id() const { return id; }
    const std::vector<engine::Ref<InjuredVillagerInteractable>>& VillagerInteractables() const {
        return _villagerInteractables;
    }

protected:
    void OpenResult(bool isRightNow) override;
    void RestoredAsOpened() override;

private:
    engine::Sequence InitializeWhenLevelIsReady();
    void ShowResult(bool isRightNow);
    void ShowEffectedObjects(bool isAnimated);
    void FreeCaptives();

    std::vector<engine::Ref<InjuredVillagerInteractable>> _villagerInteractables;
    bool _isResultShown = false;
};

}  // namespace game
