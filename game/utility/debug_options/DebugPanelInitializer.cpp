/*
 * Start-up turns the installer's package name into a label, logs it and lets the label decide
 * whether the debug panel may be shown. An install from a listed store, or a caller that doesn't
 * want the panel, leaves the registry untouched and gets false; otherwise the options are added if
 * they were not yet, and the result is true.
 */
#include "game/utility/debug_options/DebugPanelInitializer.h"

#include <array>
#include <utility>

#include "engine/core/DebugOptionsRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "game/utility/debug_options/GameDebugOptions.h"

namespace game {

namespace {

// Labels also act as the gate in RunTimeInitialize, so no entry may use the text of NotStore.
constexpr std::array<std::pair<const char*, const char*>, 12> kStores = {{
    {"com.android.vending", "Google Play"},
    {"com.amazon.venezia", "Amazon Appstore"},
    {"com.sec.android.app.samsungapps", "Samsung Galaxy Apps"},
    {"com.huawei.appmarket", "Huawei"},
    {"com.xiaomi.market", "Xiaomi"},
    {"com.oppo.market", "Oppo"},
    {"com.lenovo.leos.appstore", "Lenovo"},
    {"com.asus.appmarket", "Asus"},
    {"com.nvidia.nvgamestore", "Nvidia"},
    {"com.zing.zalo", "Zalo"},
    {"com.microsoft.windowsstore", "Windows Store"},
    {"com.apple.appstore", "Apple App Store"},
}};

}  // namespace

std::string DebugPanelInitializer::InstallSourceLabel(
    const std::optional<std::string>& installerPackageName) {
    // Names must match exactly; an absent or unlisted one falls through to NotStore.
    if (installerPackageName)
        for (const auto& [package, label] : kStores)
            if (*installerPackageName == package) return label;
    return NotStore;
}

bool DebugPanelInitializer::RunTimeInitialize(bool isPanelWanted) {
    const std::string label = InstallSourceLabel(
        engine::PlatformServices::Current().GetInstallSource().InstallerPackageName());
    engine::Log::Info("Installed From : " + label);
    if (label != NotStore || !isPanelWanted) return false;
    engine::DebugOptionsRegistry& registry = engine::DebugOptionsRegistry::Current();
    // Listed once per runtime, however often start-up runs.
    if (registry.IsPanelAllowed()) return true;
    registry.SetPanelAllowed(true);
    GameDebugOptions::Instance().AddTo(registry);
    return true;
}

}  // namespace game
