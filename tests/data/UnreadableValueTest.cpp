/*
 * Checks what happens to a saved preference that its owner cannot use: which side key receives the
 * copy, what is logged, and when an integer read makes such a copy. Each case builds a Runtime
 * before touching the store, and Put, the UnreadableValue calls and the assertions then all work
 * on Preferences::Current(). Captured log lines are cleared before the call under test, so the
 * error counts belong to that case alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/UnreadableValue.h"

namespace {

using engine::PreferenceValue;
using engine::UnreadableValue;

// A variant holds one alternative at a time, so at most one branch runs and the value is stored
// through the setter of its own kind.
void Put(const std::string& key, const PreferenceValue& value) {
    engine::PreferencesStore& store = engine::Preferences::Current();
    if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* t = std::get_if<std::string>(&value)) store.SetString(key, *t);
}

bool IsSameBits(const std::optional<PreferenceValue>& a, const PreferenceValue& b) {
    // The kind is compared first, so an int32_t 3 never matches a float 3.0.
    if (!a || a->index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&b)) {
        const float g = std::get<float>(*a);
        // NaN is unequal even to itself, so a plain == would fail for the NaN entry; here two NaNs
        // match whatever their payload.
        return std::isnan(*f) ? std::isnan(g) : g == *f;
    }
    return *a == b;
}

TEST(UnreadableValue, AValueOfAnyKindIsCopiedAsideOnceWithOneLine) {
    const std::vector<PreferenceValue> values = {int32_t{-7}, 2.5f, std::numeric_limits<float>::quiet_NaN(),
                                                 std::string("{not a record")};
    for (const PreferenceValue& value : values) {
        SCOPED_TRACE(value.index());
        // Built anew for each value, because the expected name Key_Unreadable holds only while no
        // earlier copy occupies it.
        engine::Runtime rt;
        engine::Log::ClearCapture();
        Put("Key", value);
        EXPECT_TRUE(UnreadableValue::KeepAside("Key", "a fault", "the owner starts over"));
        EXPECT_TRUE(IsSameBits(engine::Preferences::Current().Get("Key_Unreadable"), value)) << "kept with its kind";
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(engine::Log::Contains(
            "Saved \"Key\" is unreadable (a fault); its value is kept under \"Key_Unreadable\" and the owner starts over",
            engine::LogLevel::Error));

        // The same fault at the next launch reuses the copy; another value gets the next key.
        EXPECT_EQ(UnreadableValue::Copy("Key"), "Key_Unreadable");
        EXPECT_FALSE(engine::Preferences::Current().HasKey("Key_Unreadable2"));
        engine::Preferences::Current().SetString("Key", "another");
        EXPECT_EQ(UnreadableValue::Copy("Key"), "Key_Unreadable2");
        EXPECT_TRUE(IsSameBits(engine::Preferences::Current().Get("Key_Unreadable"), value)) << "never overwritten";
    }
}

TEST(UnreadableValue, ACopyTheStoreRefusesIsReportedAndLeavesTheValue) {
    class Refusing : public engine::MemoryPreferencesStore {
    public:
        bool SetString(const std::string& key, const std::string& value) override {
            // "Key" passes through to the base class, while "Key_Unreadable" gets false, so only
            // the copy fails.
            return key.find("_Unreadable") == std::string::npos && MemoryPreferencesStore::SetString(key, value);
        }
    };
    engine::Runtime rt;
    // Installed before the first write, so the original and the refused copy both go to this
    // store.
    engine::Preferences::Install(std::make_unique<Refusing>());
    engine::Log::ClearCapture();
    engine::Preferences::Current().SetString("Key", "text");
    EXPECT_FALSE(UnreadableValue::KeepAside("Key", "a fault", "the owner starts over"));
    EXPECT_TRUE(engine::Log::Contains("could not be copied aside", engine::LogLevel::Error));
    EXPECT_EQ(engine::Preferences::Current().GetString("Key"), "text");
    EXPECT_EQ(UnreadableValue::Copy("Absent"), "") << "nothing to keep";
}

TEST(UnreadableValue, ReadIntKeepsAsideOnlyAValueOfAnotherKind) {
    struct Case {
        const char* name;
        std::optional<PreferenceValue> saved;
        // The saved number, or the fallback 5 when there is none of the right kind: 3.0f and "3"
        // both give 5, not 3, as nothing is converted.
        int32_t read;
        bool isKept;
    };
    const std::vector<Case> cases = {
        {"absent", std::nullopt, 5, false},
        {"a whole number", PreferenceValue{int32_t{-2}}, -2, false},
        {"a decimal", PreferenceValue{3.0f}, 5, true},
        {"a text", PreferenceValue{std::string("3")}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime rt;
        engine::Log::ClearCapture();
        if (c.saved) Put("Level", *c.saved);
        // Starts as true so that the check for false below proves ReadInt wrote to it.
        bool isHeldBack = true;
        EXPECT_EQ(UnreadableValue::ReadInt("Level", 5, "it starts at 5", &isHeldBack), c.read);
        EXPECT_EQ(engine::Preferences::Current().HasKey("Level_Unreadable"), c.isKept);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), c.isKept ? 1u : 0u);
        if (c.isKept) {
            EXPECT_FALSE(isHeldBack);
        }
    }
}

}  // namespace
