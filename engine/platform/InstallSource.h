#pragma once
#include <optional>
#include <string>

namespace engine {

// Which store installed the application, as the device's package manager
// tells it. This base is the desktop and headless stand-in: nothing installed
// the program, so it reports no installer unless a test names one. A phone's
// front end derives from it and asks the package manager.
class InstallSource {
public:
    virtual ~InstallSource() = default;

    // The installing store's package name, or nothing for a build copied
    // onto the device by hand (and on desktop).
    virtual std::optional<std::string> InstallerPackageName() const { return _installer; }

    void SetInstallerPackageName(std::optional<std::string> name) { _installer = std::move(name); }

private:
    std::optional<std::string> _installer;
};

}  // namespace engine
