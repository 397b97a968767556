/*
 * Provides plain data classes whose static Reflect hands each field's name and member pointer to a
 * TypeBuilder. The names given there are the ones a record's text uses, so renaming a string
 * changes what content can be read, while renaming a member alone does not. TestTurret gathers
 * references, a list of TestDrop records and a list of strings; TestLimitsData covers number types
 * of different width and sign.
 */
#pragma once
// Small component and asset types that the content tests read and write.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AnimationCurveCodec.h"

namespace testcontent {

class TestItemData : public engine::Asset {
public:
    std::string id;
    int price = 0;
    engine::Color tint{1, 1, 1, 1};
    static void Reflect(engine::TypeBuilder& t) {
        t.Field("id", &TestItemData::id).Field("price", &TestItemData::price).Field("tint", &TestItemData::tint);
    }
};

// Has no engine base class: it serves as a list element in TestTurret and is also read alone as a
// record.
struct TestDrop {
    std::string itemId;
    int count = 0;
    static void Reflect(engine::TypeBuilder& t) {
        t.Field("itemId", &TestDrop::itemId).Field("count", &TestDrop::count);
    }
};

class TestTurret : public engine::Behaviour {
public:
    float range = 1;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<TestTurret> self;
    engine::Ref<engine::GameObject> target;
    // Null means no item; the class never deletes what this points to.
    TestItemData* item = nullptr;
    std::vector<TestDrop> drops;
    std::vector<std::string> tags;
    static void Reflect(engine::TypeBuilder& t) {
        t.Field("range", &TestTurret::range)
            .Field("muzzle", &TestTurret::muzzle)
            .Field("self", &TestTurret::self)
            .Field("target", &TestTurret::target)
            .Field("item", &TestTurret::item)
            .Field("drops", &TestTurret::drops)
            .Field("tags", &TestTurret::tags);
    }
};

// The signed one-byte base makes this narrower than int; the values run from 0 to 2.
enum class TestKind : int8_t { None, Small, Large };

// One field of each kind that content reads numbers into, and a reference to
// another asset of its type for chains.
class TestLimitsData : public engine::Asset {
public:
    int count = 0;
    uint8_t small = 0;
    int64_t big = 0;
    unsigned positive = 0;
    TestKind kind = TestKind::None;
    float scale = 1;
    double precise = 0;
    engine::Vector3 offset{0, 0, 0};
    engine::Quaternion turn{1, 0, 0, 0};
    engine::AnimationCurve curve;
    // Null ends the chain.
    TestLimitsData* next = nullptr;
    static void Reflect(engine::TypeBuilder& t) {
        t.Field("count", &TestLimitsData::count)
            .Field("small", &TestLimitsData::small)
            .Field("big", &TestLimitsData::big)
            .Field("positive", &TestLimitsData::positive)
            .Field("kind", &TestLimitsData::kind)
            .Field("scale", &TestLimitsData::scale)
            .Field("precise", &TestLimitsData::precise)
            .Field("offset", &TestLimitsData::offset)
            .Field("turn", &TestLimitsData::turn)
            .Field("curve", &TestLimitsData::curve)
            .Field("next", &TestLimitsData::next);
    }
};

}  // namespace testcontent
