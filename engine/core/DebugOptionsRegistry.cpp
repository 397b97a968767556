/*
 * Collects developer options into one ordered list and finds or runs them by category and name.
 * The typed methods share a private Add that appends the entry, then fill in the fields of its
 * kind. Run looks an entry up through Find and calls its function.
 */
#include "engine/core/DebugOptionsRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

DebugOptionsRegistry& DebugOptionsRegistry::Current() {
    return Runtime::Current().Local<DebugOptionsRegistry>();
}

// The returned reference holds only until the next option is added, since growing the vector may
// move its elements. Names are not checked for duplicates.
DebugOptionsRegistry::Option& DebugOptionsRegistry::Add(const std::string& category,
                                                        const std::string& name, Kind kind) {
    Option& option = _options.emplace_back();
    option.category = category;
    option.name = name;
    option.kind = kind;
    return option;
}

void DebugOptionsRegistry::AddFloat(const std::string& category, const std::string& name,
                                    std::function<float()> get, std::function<void(float)> set,
                                    float minimum, float maximum) {
    Option& option = Add(category, name, Kind::Float);
    option.getFloat = std::move(get);
    option.setFloat = std::move(set);
    option.minimum = minimum;
    option.maximum = maximum;
}

void DebugOptionsRegistry::AddInt(const std::string& category, const std::string& name,
                                  std::function<int()> get, std::function<void(int)> set,
                                  int minimum, int maximum) {
    Option& option = Add(category, name, Kind::Int);
    option.getInt = std::move(get);
    option.setInt = std::move(set);
    // The range fields are shared with Float options. A float holds whole numbers exactly up to
    // 16,777,216, but 16,777,217 becomes 16,777,216.
    option.minimum = static_cast<float>(minimum);
    option.maximum = static_cast<float>(maximum);
}

void DebugOptionsRegistry::AddChoice(const std::string& category, const std::string& name,
                                     std::function<std::vector<std::string>()> labels,
                                     std::function<int()> get, std::function<void(int)> set) {
    Option& option = Add(category, name, Kind::Choice);
    option.labels = std::move(labels);
    option.getInt = std::move(get);
    option.setInt = std::move(set);
}

void DebugOptionsRegistry::AddAction(const std::string& category, const std::string& name,
                                     std::function<void()> run, bool isAskedFirst) {
    Option& option = Add(category, name, Kind::Action);
    option.run = std::move(run);
    option.isAskedFirst = isAskedFirst;
}

std::vector<std::string> DebugOptionsRegistry::Categories() const {
    std::vector<std::string> out;
    // The search through the names found so far keeps first-seen order: options added under A, B,
    // A give A, B.
    for (const Option& option : _options)
        if (std::find(out.begin(), out.end(), option.category) == out.end())
            out.push_back(option.category);
    return out;
}

// When two options share a category and name, the one added first is returned. The pointer holds
// only until the next option is added.
const DebugOptionsRegistry::Option* DebugOptionsRegistry::Find(const std::string& category,
                                                               const std::string& name) const {
    for (const Option& option : _options)
        if (option.category == category && option.name == name) return &option;
    return nullptr;
}

bool DebugOptionsRegistry::Run(const std::string& category, const std::string& name) const {
    const Option* option = Find(category, name);
    // An action added with an empty function is refused here too, as calling it would throw.
    // isAskedFirst is not looked at, so asking is left to the caller.
    if (!option || option->kind != Kind::Action || !option->run) {
        Log::Error("Debug options: no action '" + name + "' in category '" + category + "'");
        return false;
    }
    // Copied: an action may add options, which moves the list.
    const std::function<void()> run = option->run;
    run();
    return true;
}

}  // namespace engine
