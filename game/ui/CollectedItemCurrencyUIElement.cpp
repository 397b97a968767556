/*
 * Shows the count of one inventory entry and flies copies of its icon into the counter. Initialize
 * binds the entry and follows its count. Each Collect makes one copy, which grows at its origin,
 * then goes through FlyHome to Land, where the body is shown and the count read afresh.
 * _flyingIcons goes up in MakeIconCopy and down in Land. The completion callbacks of a flight hold
 * Refs to the counter and the copy, because either may be gone when they run.
 */
#include "game/ui/CollectedItemCurrencyUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/tween/Tweens.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(CollectedItemCurrencyUIElement)

namespace {

const engine::Color kMissingColor{1.0f, 0.3f, 0.25f, 1};

// A world point on the screen (pixels, origin bottom left) through the main camera.
bool WorldToScreen(const engine::Vector3& world, engine::Vector2& screen) {
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 v = camera->WorldToViewportPoint(world);
        // A point at or behind the camera has no usable projection; screen is left as the caller
        // set it.
        if (!(v.z > 0)) return false;
        const engine::Vector2 size = engine::Canvas::ScreenSize();
        // Viewport coordinates run from 0 to 1 across the screen: {0.5, 0.25} at 1920 by 1080
        // gives {960, 270}.
        screen = {v.x * size.x, v.y * size.y};
        return true;
    }
    return engine::Canvas::WorldToScreen(world, screen);
}

// On a screen-space canvas world coordinates are screen pixels.
void PlaceOnScreen(engine::Transform& t, const engine::Vector2& screen) { t.SetPosition({screen.x, screen.y, 0}); }

}  // namespace

void CollectedItemCurrencyUIElement::Initialize(const InventoryItemPtr& item, const ItemData* data,
                                                bool isForSaveLoad) {
    _item = item;
    _data = data;
    if (item) {
        bool isFollowed = false;
        // Entries that have expired lock to null and cannot match. Binding A, then B, then A again
        // subscribes to A once.
        for (const auto& followed : _followedItems) isFollowed = isFollowed || followed.lock() == item;
        if (!isFollowed) {
            _followedItems.push_back(item);
            // The entry outlives scenes; the subscription ends with this counter. Raises
            // from an entry the counter no longer shows are ignored.
            std::weak_ptr<InventoryItem> source = item;
            // Captured weakly, since a shared pointer kept in the entry's own event would keep
            // that entry alive.
            SubscribeWhileAlive(item->OnCountChanged, [this, source](int value) {
                if (source.lock() == _item) OnCountChanged(value);
            });
        }
    }
    if (data && iconImage) {
        iconImage->icon = data->Icon;
        iconImage->color = ItemIconPalette::ColorOf(data->Icon, iconImage->color);
    }
    OnCountChanged(item ? item->Count : 0);
    // With isForSaveLoad the body stays hidden until Land or another Initialize shows it.
    if (engine::RectTransform* body = group.Get()) body->GetGameObject().SetActive(!isForSaveLoad);
}

bool CollectedItemCurrencyUIElement::IsVisible() const {
    const bool isRemoveable = !_data || _data->IsRemoveable;
    return (_item && _item->Count > 0) || !isRemoveable;
}

// The argument is ignored in favour of the entry's own count, so a caller cannot show a stale
// number.
void CollectedItemCurrencyUIElement::OnCountChanged(int) {
    _shownCount = _item ? _item->Count : 0;
    if (engine::Text* text = countText.Get()) text->SetText(IntegerExtensions::LargeIntToString(_shownCount));
    GetGameObject().SetActive(IsVisible());
}

engine::Canvas* CollectedItemCurrencyUIElement::OverlayCanvas() const {
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) return rect->RootCanvas();
    return nullptr;
}

// Returns null, and counts nothing, without an icon or canvas. The copy starts at scale 0; the
// original's scale goes out through ownScale as the base for the caller's grow tween.
engine::GameObject* CollectedItemCurrencyUIElement::MakeIconCopy(engine::Vector3& ownScale) {
    engine::Image* icon = iconImage.Get();
    engine::Canvas* canvas = OverlayCanvas();
    if (!icon || !canvas) return nullptr;
    engine::GameObject& original = icon->GetGameObject();
    engine::RectTransform* originalRect = original.GetComponent<engine::RectTransform>();
    engine::GameObject* copy = engine::Runtime::Current().Instantiate(original, &canvas->GetTransform());
    copy->SetName(original.Name() + " (flying)");
    copy->SetActive(true);
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        // Its own size, wherever it was stretched inside the counter.
        rect->SetAnchorsAndSize({0.5f, 0.5f}, originalRect ? originalRect->Size() : rect->Size());
        rect->pivot = {0.5f, 0.5f};
    }
    // The copy must neither be moved by a layout group nor catch presses meant for the controls
    // beneath it.
    if (auto* element = copy->GetComponent<engine::LayoutElement>()) element->ignoreLayout = true;
    if (auto* image = copy->GetComponent<engine::Image>()) image->raycastTarget = false;
    ownScale = original.GetTransform().LocalScale();
    copy->GetTransform().SetLocalScale({0, 0, 0});
    ++_flyingIcons;
    return copy;
}

void CollectedItemCurrencyUIElement::Collect(const engine::Vector3& worldPos, int, bool randomMovementAtStart) {
    // Shown even at a count of 0, so the icon has a counter to fly to; Land applies the visibility
    // rule again.
    GetGameObject().SetActive(true);
    engine::Vector3 ownScale{1, 1, 1};
    engine::GameObject* copy = MakeIconCopy(ownScale);
    if (!copy) return;
    const engine::Vector3 offset =
        randomMovementAtStart ? engine::Random::Current().InsideUnitSphere() * kWorldSpreadRadius : engine::Vector3{0, 0, 0};
    const engine::Vector3 followed = worldPos + offset;
    engine::Transform* t = &copy->GetTransform();
    // The screen centre is the start when the point cannot be projected.
    engine::Vector2 screen = engine::Canvas::ScreenSize() * 0.5f;
    WorldToScreen(followed, screen);
    PlaceOnScreen(*t, screen);
    engine::Ref<engine::GameObject> copyRef = copy;
    // With own scale and multiplier 1 the icon grows to 1.25. Growth, delay and flight take 0.4 s
    // each, so it lands after about 1.2 s.
    engine::Tweens::Scale(*t, ownScale * collectTweenScaleMultiplier * kGrowScale, kGrowDuration)
        .SetEase(engine::Ease::OutBack)
        .OnUpdate([t, followed] {
            // Projected anew at each update, so the icon stays over its world point while the
            // camera moves.
            engine::Vector2 s;
            if (WorldToScreen(followed, s)) PlaceOnScreen(*t, s);
        })
        .OnComplete([self = Self(), copyRef] {
            if (engine::GameObject* c = copyRef.Get())
                if (self) self->FlyHome(*c, kWorldFlightDelay);
        });
}

void CollectedItemCurrencyUIElement::Collect(const engine::Vector2& screenPos, int, bool randomMovementAtStart) {
    GetGameObject().SetActive(true);
    engine::Vector3 ownScale{1, 1, 1};
    engine::GameObject* copy = MakeIconCopy(ownScale);
    if (!copy) return;
    engine::Transform& t = copy->GetTransform();
    PlaceOnScreen(t, screenPos);
    engine::Vector2 offset{0, 0};
    if (randomMovementAtStart) {
        const engine::Vector3 r = engine::Random::Current().InsideUnitSphere();
        // Both axes use the screen width, so the spread is round: at 1000 pixels it reaches at
        // most 96.
        offset = engine::Vector2{r.x, r.y} * (kScreenSpreadFraction * engine::Canvas::ScreenSize().x);
    }
    const engine::Vector2 spread = screenPos + offset;
    // Ends after 0.3 s, before the 0.4 s growth that leads to FlyHome, so two moves do not
    // compete.
    engine::Tweens::Move(t, {spread.x, spread.y, 0}, kScreenSpreadDuration).SetEase(engine::Ease::InOutSine);
    engine::Ref<engine::GameObject> copyRef = copy;
    engine::Tweens::Scale(t, ownScale * collectTweenScaleMultiplier * kGrowScale, kGrowDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self = Self(), copyRef] {
            if (engine::GameObject* c = copyRef.Get())
                if (self) self->FlyHome(*c, kScreenFlightDelay);
        });
}

void CollectedItemCurrencyUIElement::FlyHome(engine::GameObject& copy, float delay) {
    engine::RectTransform* body = group.Get();
    engine::Transform* home = body ? body->GetTransform().Parent() : nullptr;
    // Nowhere to fly: landing at once still lowers the flying count and refreshes the number.
    if (!body || !home) {
        Land(&copy);
        return;
    }
    engine::Transform& t = copy.GetTransform();
    // The copy joins the body's parent without a jump, so that the body's local position is a
    // valid goal for LocalMove.
    t.SetParent(home, true);
    engine::Ref<engine::GameObject> copyRef = &copy;
    engine::Transform* tp = &t;
    // Shrinking waits for OnStart, so it spans the flight and not the delay before it.
    engine::Tweens::LocalMove(t, body->GetTransform().LocalPosition(), kFlightDuration)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutSine)
        .OnStart([tp] { engine::Tweens::Scale(*tp, kLandedScale, kFlightDuration).SetEase(engine::Ease::InSine); })
        .OnComplete([self = Self(), copyRef] {
            if (self) self->Land(copyRef.Get());
        });
}

void CollectedItemCurrencyUIElement::Land(engine::GameObject* copy) {
    if (_flyingIcons > 0) --_flyingIcons;
    if (engine::RectTransform* body = group.Get()) body->GetGameObject().SetActive(true);
    OnCountChanged(_item ? _item->Count : 0);
    if (!copy) return;
    copy->SetActive(false);
    engine::Runtime::Current().Destroy(copy, kCopyLifetimeAfterLanding);
}

void CollectedItemCurrencyUIElement::ShowMissingInfo() {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger("ShowMissingInfo");
        return;
    }
    GetGameObject().SetActive(true);
    // Finishing a running shake restores the body's place and the text colour before a new one
    // begins.
    _missingTween.Complete();
    engine::RectTransform* body = group.Get();
    engine::Text* text = countText.Get();
    if (!body) return;
    // Kept once, from the first call; read later it could be kMissingColor.
    if (text && !_isCountColorKept) {
        _countColor = text->color;
        _isCountColorKept = true;
    }
    if (text) text->color = kMissingColor;
    engine::Ref<engine::Text> textRef = text;
    _missingTween = engine::Tweens::PunchPosition(body->GetTransform(), {18, 0, 0}, 0.45f, 14, 0.6f)
                        .SetUnscaled()
                        .OnComplete([textRef, color = _countColor] {
                            if (engine::Text* t = textRef.Get()) t->color = color;
                        })
                        .OnKill([textRef, color = _countColor] {
                            if (engine::Text* t = textRef.Get()) t->color = color;
                        });
}

void CollectedItemCurrencyUIElement::OnDestroy() { _missingTween.Kill(); }

}  // namespace game
