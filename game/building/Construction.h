#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/ParticleSystem.h"
#include "game/building/ConstructionPhase.h"

namespace game {

class SpendArea;

// A structure raised by paying items phase by phase. Each phase shows its own
// object group and pays at the spend area inside it; paying a phase retires
// its group and brings up the next one, paying the last completes the
// construction. It keeps no saved value of its own: the phases' spend areas
// keep what is still owed (under ID + "_Phase" + k), and binding them replays
// the paid phases, so the visible phase is rebuilt from the save.
class Construction : public engine::Behaviour {
public:
    static constexpr float kRetireSeconds = 0.25f;
    static constexpr float kAppearDelaySeconds = 0.1f;
    static constexpr float kAppearSeconds = 0.25f;

    // Configured for a free-standing construction; a constructable gives its
    // constructions their ids.
    std::string id;
    std::vector<ConstructionPhase> phases;
    // Played when a phase is paid during play and on completion.
    engine::Ref<engine::ParticleSystem> particle;

    // Raised once when the last phase is paid: true when paid (or forced)
    // just now, false when a paid construction is restored while binding.
    engine::Event<bool> OnCompleted;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("id", &Construction::id)
            .Field("phases", &Construction::phases)
            .Field("particle", &Construction::particle);
    }

    static std::string PhaseID(const std::string& constructionId, int phase) {
        return constructionId + "_Phase" + std::to_string(phase);
    }

    // Binds every phase to its spend area under PhaseID(targetID, k) and
    // shows the first unpaid phase. Only the first call counts.
    void Initialize(const std::string& targetID);
    // Clears the saved progress of every phase; what is shown stays.
    void ResetSave();
    // Pays every phase at once (tools and debug).
    void Editor_Complete();

    const std::string& ID() const { return id; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsCompleted() const { return _isCompleted; }
    // The phase being paid: the number of phases once complete, -1 before binding.
    int CurrentPhaseIndex() const { return _currentPhase; }

protected:
    void Start() override;

private:
    void APhaseCompleted(size_t phase, bool isJustNow);
    void RetirePhase(size_t phase, bool isJustNow);
    void BringUpPhase(size_t phase, bool isJustNow);
    void PlayParticle();
    void PlayCompletedSound();
    engine::Vector3 FullScale(size_t phase) const;

    bool _isInitialized = false;
    bool _isCompleted = false;
    int _currentPhase = -1;
    std::vector<bool> _isPhasePaid;
    // Each group's configured scale, which its appearance grows back to.
    std::vector<engine::Vector3> _fullScales;
};

}  // namespace game
