#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// One value of an analytics parameter.
using AnalyticsValue = std::variant<bool, int, float, double, std::string>;
// Parameters by name, in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// Level and progress events. No analytics service is connected: events are
// only logged.
class AnalyticsManager {
public:
    enum class StartType { First = 0, Retry = 1, Continue = 2 };
    enum class EndType { Success = 0, Fail = 1, Quit = 2, Skip = 3 };

    static void Initialize() {}
    // Retry when the current level index is the one last started in this
    // run (the last index starts at 0), else First.
    static void OnLevelStart(const AnalyticsParameters* extraParams = nullptr);
    static void OnLevelFinish(EndType endType, const AnalyticsParameters* extraParams = nullptr);
    // parameters null writes "Null".
    static void OnProgress(const std::string& eventName, const AnalyticsParameters* parameters = nullptr);

    static const char* StartTypeName(StartType type);
    static const char* EndTypeName(EndType type);
    // For each parameter "\n Key : k, Value : v"; "Null" without parameters.
    static std::string ParametersText(const AnalyticsParameters* parameters);
};

}  // namespace game
