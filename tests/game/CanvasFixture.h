/*
 * Builds small canvas hierarchies straight into a scene, with no content loaded. MakeRect supplies
 * a parented object with its RectTransform, and MakeCounterOverlay stacks such objects under one
 * canvas, stores them in a UIOverlay's fields and returns that overlay.
 */
#pragma once
// Canvas objects built by code for the screen and collecting tests.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CollectedItemCurrencyUIElement.h"
#include "game/ui/UIOverlay.h"

namespace testing_game {

// A null parent makes a root object.
inline engine::GameObject* MakeRect(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// The overlay with its two counter rows and a counter template, as the play
// scene lays them out.
inline game::UIOverlay* MakeCounterOverlay(engine::Scene& scene) {
    engine::GameObject* canvas = MakeRect(scene, "Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = MakeRect(scene, "Overlay", canvas);
    // Kept inactive while the fields below are filled, so the overlay is switched on with its rows
    // and counter template already set.
    object->SetActive(false);
    auto* overlay = object->AddComponent<game::UIOverlay>();
    engine::GameObject* rows = MakeRect(scene, "Counters", object);
    overlay->collectedItemsGroup = rows;
    overlay->currencyUIElementsParent = &MakeRect(scene, "Currency Row", rows)->GetTransform();
    overlay->collectedItemUIElementsParent = &MakeRect(scene, "Items Row", rows)->GetTransform();

    engine::GameObject* templ = MakeRect(scene, "Counter", object);
    auto* counter = templ->AddComponent<game::CollectedItemCurrencyUIElement>();
    engine::GameObject* body = MakeRect(scene, "Body", templ);
    // MakeRect has already added the RectTransform, so it is fetched here, not added a second
    // time.
    counter->group = body->GetComponent<engine::RectTransform>();
    counter->iconImage = MakeRect(scene, "Icon", body)->AddComponent<engine::Image>();
    counter->countText = MakeRect(scene, "Count", body)->AddComponent<engine::Text>();
    overlay->collectedItemUIElement = counter;
    object->SetActive(true);
    return overlay;
}

}  // namespace testing_game
