#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The developer options of one runtime, as the game lists them for a front
// end to draw: named categories holding number fields, choices from a list
// and actions. The registry knows nothing of how they are drawn, so the game
// never depends on the panel's library and a headless run keeps it empty.
class DebugOptionsRegistry {
public:
    enum class Kind { Float, Int, Choice, Action };

    // One option. Only the members of its kind are set: getters and setters
    // for Float and Int (and the chosen position of a Choice, whose labels
    // come from labels()), run for an Action.
    struct Option {
        std::string category;
        std::string name;
        Kind kind = Kind::Action;
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<int()> getInt;
        std::function<void(int)> setInt;
        std::function<std::vector<std::string>()> labels;
        std::function<void()> run;
        // The range a front end offers for a number (the setter still checks).
        float minimum = 0;
        float maximum = 0;
        // An action that cannot be undone (clearing the saved state): a front
        // end asks before running it.
        bool isAskedFirst = false;
    };

    static DebugOptionsRegistry& Current();

    void AddFloat(const std::string& category, const std::string& name, std::function<float()> get,
                  std::function<void(float)> set, float minimum, float maximum);
    void AddInt(const std::string& category, const std::string& name, std::function<int()> get,
                std::function<void(int)> set, int minimum, int maximum);
    void AddChoice(const std::string& category, const std::string& name,
                   std::function<std::vector<std::string>()> labels, std::function<int()> get,
                   std::function<void(int)> set);
    void AddAction(const std::string& category, const std::string& name, std::function<void()> run,
                   bool isAskedFirst = false);

    // Every option in the order added.
    const std::vector<Option>& Options() const { return _options; }
    // The categories in the order their first option was added.
    std::vector<std::string> Categories() const;
    // The named option, or null.
    const Option* Find(const std::string& category, const std::string& name) const;
    // Runs the named action; false (with an error line) when there is none.
    bool Run(const std::string& category, const std::string& name) const;

    // Whether this build may show the developer panel at all (a build
    // installed from a store may not); set at start-up, before the first scene.
    bool IsPanelAllowed() const { return _isPanelAllowed; }
    void SetPanelAllowed(bool isAllowed) { _isPanelAllowed = isAllowed; }
    // Whether the developer asked for the debug tools in this run (--debug,
    // or the panel opened with F1): the game's debug shortcuts work only then,
    // so a player never sets one off by accident.
    bool IsOptedIn() const { return _isPanelAllowed && _isOptedIn; }
    void SetOptedIn(bool isOptedIn) { _isOptedIn = isOptedIn; }

private:
    Option& Add(const std::string& category, const std::string& name, Kind kind);

    std::vector<Option> _options;
    bool _isPanelAllowed = false;
    bool _isOptedIn = false;
};

}  // namespace engine
