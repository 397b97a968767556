#pragma once
// Small component and asset types that the content tests read and write.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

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

}  // namespace testcontent
