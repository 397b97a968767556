/*
 * Changes animator parameters by key, either at once or eased over several frames. Each parameter
 * setter goes through Begin, which finishes the handling still live for that key and lists a new
 * one. A running Smooth loop watches the isActive flag of its handling and stops once it is
 * cleared, so no two loops move the same key. A handling whose value was set at once stays listed
 * until its key is set again.
 */
#include "game/npc/AnimatorHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace game {

ENGINE_REGISTER_TYPE(AnimatorHandler)

void AnimatorVariableHandling::Initialize(AnimatorHandler& handler, int number, const std::string& key,
                                          AnimatorVariableTypes variableType) {
    animatorHandler = &handler;
    handlingNo = number;
    Key = key;
    type = variableType;
    isActive = true;
    // A trigger has no value to write later, so it fires here; for the other types the setter
    // writes after Begin returns.
    if (type == AnimatorVariableTypes::_trigger)
        if (engine::Animator* a = handler.GetAnimator()) a->SetTrigger(key);
}

void AnimatorVariableHandling::Finish() {
    // Clearing the flag is what ends a Smooth loop. The call below then drops the list's shared
    // pointer, so whoever calls Finish must hold one of its own, as Smooth and the copied list do.
    isActive = false;
    if (animatorHandler) animatorHandler->AHandlingFinished(*this);
}

engine::Animator* AnimatorHandler::GetAnimator() {
    // A find is kept, a failure is not: every call without an animator searches and warns again,
    // and one added later is picked up.
    if (!animator) {
        animator = GetComponent<engine::Animator>();
        if (!animator) animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
        if (!animator) engine::Log::Warning("AnimatorHandler on '" + GetGameObject().Name() + "' finds no animator");
    }
    return animator.Get();
}

void AnimatorHandler::FinishAllHandlingsWhichHaveTargetKey(const std::string& key) {
    // Copy: finishing takes entries off the list.
    const auto live = currentHandlingAnimatorVariables;
    for (const auto& handling : live)
        if (handling->Key == key) handling->Finish();
}

void AnimatorHandler::AHandlingFinished(AnimatorVariableHandling& handling) {
    auto& list = currentHandlingAnimatorVariables;
    // Compares addresses and not keys, so exactly this handling leaves the list.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& h) { return h.get() == &handling; }),
               list.end());
}

std::shared_ptr<AnimatorVariableHandling> AnimatorHandler::Begin(const std::string& key, AnimatorVariableTypes type) {
    // Must come before the new handling is listed, or it would be finished along with the old one.
    FinishAllHandlingsWhichHaveTargetKey(key);
    auto handling = std::make_shared<AnimatorVariableHandling>();
    handling->Initialize(*this, lastHandlingNo, key, type);
    currentHandlingAnimatorVariables.push_back(handling);
    return handling;
}

void AnimatorHandler::SetFloatVariable(const std::string& key, float value, float smoothSpeed) {
    auto handling = Begin(key, AnimatorVariableTypes::_float);
    if (smoothSpeed == 0) {
        if (engine::Animator* a = GetAnimator()) a->SetFloat(key, value);
        return;
    }
    StartSequence(Smooth(handling, value, smoothSpeed));
}

void AnimatorHandler::SetIntegerVariable(const std::string& key, int value, float smoothSpeed) {
    auto handling = Begin(key, AnimatorVariableTypes::_integer);
    if (smoothSpeed == 0) {
        if (engine::Animator* a = GetAnimator()) a->SetInteger(key, value);
        return;
    }
    StartSequence(Smooth(handling, static_cast<float>(value), smoothSpeed));
}

void AnimatorHandler::SetBooleanVariable(const std::string& key, bool value) {
    Begin(key, AnimatorVariableTypes::_boolean);
    if (engine::Animator* a = GetAnimator()) a->SetBool(key, value);
}

void AnimatorHandler::SetTriggerVariable(const std::string& key) { Begin(key, AnimatorVariableTypes::_trigger); }

void AnimatorHandler::SetAnimator(engine::AnimatorControllerData* controller) {
    if (engine::Animator* a = GetAnimator()) a->SetController(controller);
}

int AnimatorHandler::HandlingCount(const std::string& key) const {
    return static_cast<int>(std::count_if(currentHandlingAnimatorVariables.begin(),
                                          currentHandlingAnimatorVariables.end(),
                                          [&](const auto& h) { return h->Key == key; }));
}

engine::Sequence AnimatorHandler::Smooth(std::shared_ptr<AnimatorVariableHandling> handling, float target,
                                         float smoothSpeed) {
    // Held weakly: the animator may go while the value is still moving.
    const engine::Ref<engine::Animator> animatorRef = GetAnimator();
    const bool isInteger = handling->type == AnimatorVariableTypes::_integer;
    const std::string key = handling->Key;
    float v = 0;
    // Starts from the value the animator holds now, so a new target set in mid-move carries on
    // from there without a jump.
    if (engine::Animator* a = animatorRef.Get()) v = isInteger ? static_cast<float>(a->GetInteger(key)) : a->GetFloat(key);
    // Tested again after each wait, so a handling finished in the meantime writes nothing more.
    while (handling->isActive) {
        engine::Animator* a = animatorRef.Get();
        if (!a) {
            handling->Finish();
            co_return;
        }
        // Each step closes only a share of the gap, which might never quite reach zero, so the
        // exact target is written once the rest is within 0.01.
        if (std::abs(v - target) <= 0.01f) {
            if (isInteger)
                a->SetInteger(key, static_cast<int>(std::ceil(target)));
            else
                a->SetFloat(key, target);
            handling->Finish();
            co_return;
        }
        // With smoothSpeed 5 and a frame of 0.02 s the share is 0.1, so a move from 0 to 1 runs
        // 0.1, 0.19, 0.271. The clamp keeps a long frame from overshooting.
        v += (target - v) * engine::Clamp01(smoothSpeed * engine::Time::DeltaTime());
        // Only the written value is rounded down; v keeps its fraction, without which small steps
        // could stay stuck on one integer.
        if (isInteger)
            a->SetInteger(key, static_cast<int>(std::floor(v)));
        else
            a->SetFloat(key, v);
        co_await engine::EndOfFrame{};
    }
}

}  // namespace game
