/*
 * Gives UI tests a runtime, a canvas and short helpers to build rects, feed touches and compare
 * rectangles. Tests create objects under Root(), feed input that is handled within the same call,
 * and read positions through ScreenRect, which lays out first.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A fresh runtime with one overlay canvas on a phone-sized screen (scale 1).
class UiTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
        // Set through the class and not on one canvas, so it is set again before each test.
        Canvas::SetScreenSize({1080, 1920});
        canvas = MakeCanvas("Canvas", 0);
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = rt.CreateObject(name);
        go->AddComponent<RectTransform>();
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    RectTransform* AddRect(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 pivot, Vector2 position, Vector2 size) {
        GameObject* go = rt.CreateObject(name, &parent->GetTransform());
        auto* r = go->AddComponent<RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return r;
    }
    // A centred box at a pixel rect of the screen (scale 1), with an image.
    Image* AddPanel(GameObject* parent, const std::string& name, Vector2 min, Vector2 max) {
        // With anchors and pivot at zero, position is the bottom-left corner and sizeDelta the
        // full size: (100,100) to (300,200) gives 200 x 100. This holds for a parent that starts
        // at the screen's origin.
        RectTransform* r = AddRect(parent, name, {0, 0}, {0, 0}, {0, 0}, min, max - min);
        return r->GetGameObject().AddComponent<Image>();
    }
    GameObject* Root() { return &canvas->GetGameObject(); }

    // The rect's screen rectangle after laying its canvas out.
    static Rect ScreenRect(RectTransform& r) {
        // Without this, corners could date from before the latest field change.
        LayoutRebuilder::ForceRebuildLayout(r);
        const auto c = r.WorldCorners();
        // Corners 0 and 2 are opposite, which describes the whole rectangle only while it isn't
        // rotated.
        return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
    }

    InputService& Input() { return InputService::Current(); }
    // The frame follows the feed at once, so handlers have run by the time the call returns. Two
    // feeds in one frame would not test the same thing.
    void Down(Vector2 p, int id = 0) { Input().FeedFingerDown(id, p), Step(); }
    void Move(Vector2 p, int id = 0) { Input().FeedFingerMove(id, p), Step(); }
    void Up(Vector2 p, int id = 0) { Input().FeedFingerUp(id, p), Step(); }
    void Step() { rt.Frame(0.02f); }

    Runtime rt;
    // Points into an object created by rt; the fixture doesn't delete it.
    Canvas* canvas = nullptr;
};

inline void ExpectRect(const Rect& r, Vector2 min, Vector2 max, float tolerance = 1e-2f) {
    EXPECT_NEAR(r.min.x, min.x, tolerance);
    EXPECT_NEAR(r.min.y, min.y, tolerance);
    EXPECT_NEAR(r.max.x, max.x, tolerance);
    EXPECT_NEAR(r.max.y, max.y, tolerance);
}

}  // namespace engine
