#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/animation/Animator.h"

namespace game {

enum class AnimatorVariableTypes { _float = 0, _integer = 1, _boolean = 2, _trigger = 3 };

class AnimatorHandler;

// One change of one animator parameter. It stays live while it smooths its
// parameter (or, for a value set at once, until the key is set again).
class AnimatorVariableHandling {
public:
    AnimatorHandler* animatorHandler = nullptr;
    bool isActive = false;
    std::string Key;
    int handlingNo = 0;
    AnimatorVariableTypes type = AnimatorVariableTypes::_float;

    // Stores the owner and key and marks the handling live; a trigger fires here.
    void Initialize(AnimatorHandler& handler, int number, const std::string& key, AnimatorVariableTypes variableType);
    // Marks it inactive and takes it off the handler's list.
    void Finish();
};

// Sets the animator parameters of a character by name, a float or integer
// optionally moved smoothly toward its target over several frames. Setting a
// key again stops whatever was still running for it.
class AnimatorHandler : public engine::Behaviour {
public:
    // On this object, else among its children; found on first use when empty.
    engine::Ref<engine::Animator> animator;
    // Handed to every handling; nothing changes it.
    int lastHandlingNo = 0;
    std::vector<std::shared_ptr<AnimatorVariableHandling>> currentHandlingAnimatorVariables;

    static void Reflect(engine::TypeBuilder& t) { t.Field("animator", &AnimatorHandler::animator); }

    engine::Animator* GetAnimator();
    // smoothSpeed 0 sets at once; otherwise each frame closes
    // clamp01(smoothSpeed × frame time) of the remaining gap.
    void SetFloatVariable(const std::string& key, float value, float smoothSpeed = 0);
    void SetIntegerVariable(const std::string& key, int value, float smoothSpeed = 0);
    void SetBooleanVariable(const std::string& key, bool value);
    void SetTriggerVariable(const std::string& key);
    void FinishAllHandlingsWhichHaveTargetKey(const std::string& key);
    void AHandlingFinished(AnimatorVariableHandling& handling);
    void SetAnimator(engine::AnimatorControllerData* controller);

    // The live handlings of a key (at most one).
    int HandlingCount(const std::string& key) const;

private:
    std::shared_ptr<AnimatorVariableHandling> Begin(const std::string& key, AnimatorVariableTypes type);
    engine::Sequence Smooth(std::shared_ptr<AnimatorVariableHandling> handling, float target, float smoothSpeed);
};

}  // namespace game
