#pragma once
#include <optional>
#include <string>

namespace game {

// Decides at start-up, before the first scene loads, whether the developer
// panel comes up: only a build that no store installed carries it. The
// installing store is named by its package name, matched on the exact text.
class DebugPanelInitializer {
public:
    static constexpr const char* NotStore = "Non Store Install";

    // The label of an installer's package name; NotStore for none or one
    // not in the table.
    static std::string InstallSourceLabel(const std::optional<std::string>& installerPackageName);

    // Logs "Installed From : " + the label of the platform's installer. For a
    // non-store install, and only when isPanelWanted (a window, or a headless
    // run that asked for the options), allows the panel and lists the game's
    // options with it. True when the panel was brought up.
    static bool RunTimeInitialize(bool isPanelWanted);
};

}  // namespace game
