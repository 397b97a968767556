/*
 * Writes level and progress events to the log as text. OnLevelStart, OnLevelFinish and OnProgress
 * build one entry each, with ParametersText and ValueText turning the parameters into words. The
 * level index is read from DataManager at the moment of the call, so a finish should be reported
 * before the index moves on. The last started level is remembered in the runtime's local state.
 */
#include "game/managers/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/extensions/NumberFormat.h"
#include "game/managers/DataManager.h"

namespace game {
namespace {

struct State {
    int lastPlayedLevelIndex = 0;
};

State& GetState() { return engine::Runtime::Current().Local<State>(); }

// The variant's held type selects the overload, so a bool is written as True or False and not as 1
// or 0.
std::string ValueText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return NumberFormat::FormatNumber(f, "G"); }
        std::string operator()(double d) const { return NumberFormat::FormatNumber(d, "G"); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

const char* AnalyticsManager::StartTypeName(StartType type) {
    switch (type) {
        case StartType::First: return "First";
        case StartType::Retry: return "Retry";
        case StartType::Continue: return "Continue";
    }
    // Reached only by a number cast to the enum that matches no named value.
    return "Unknown";
}

const char* AnalyticsManager::EndTypeName(EndType type) {
    switch (type) {
        case EndType::Success: return "Success";
        case EndType::Fail: return "Fail";
        case EndType::Quit: return "Quit";
        case EndType::Skip: return "Skip";
    }
    return "Unknown";
}

std::string AnalyticsManager::ParametersText(const AnalyticsParameters* parameters) {
    // A null pointer reads as "Null", whereas an empty set of parameters gives an empty text.
    if (!parameters) return "Null";
    std::string text;
    // A key coins holding the integer 5 adds a new line with " Key : coins, Value : 5".
    for (const auto& [key, value] : *parameters) text += "\n Key : " + key + ", Value : " + ValueText(value);
    return text;
}

void AnalyticsManager::OnLevelStart(const AnalyticsParameters* /*extraParams*/) {
    State& state = GetState();
    const int levelIndex = DataManager::CurrentLevelIndex();
    // Only the level started just before counts. Starting 3, 3, 4, 3 after level 2 reports First,
    // Retry, First, First.
    const StartType type = levelIndex == state.lastPlayedLevelIndex ? StartType::Retry : StartType::First;
    // Stored after the comparison, as storing it earlier would make each start look like a retry.
    state.lastPlayedLevelIndex = levelIndex;
    engine::Log::Info("AnalyticsHelper OnLevelStarted - Level index:" + std::to_string(levelIndex) +
                      ", Start type:" + StartTypeName(type));
}

void AnalyticsManager::OnLevelFinish(EndType endType, const AnalyticsParameters* extraParams) {
    engine::Log::Info("AnalyticsHelper OnLevelFinished - Level index:" +
                      std::to_string(DataManager::CurrentLevelIndex()) + ", End type:" + EndTypeName(endType) +
                      ", Parameters :" + ParametersText(extraParams));
}

void AnalyticsManager::OnProgress(const std::string& eventName, const AnalyticsParameters* parameters) {
    engine::Log::Info("AnalyticsHelper OnProgress - Event Name :" + eventName +
                      " , Parameters :" + ParametersText(parameters));
}

}  // namespace game
