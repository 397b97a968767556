#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

// Base of definition assets: typed configuration read from content and never
// written by the game. Assets live for the whole process once loaded.
class Asset : public Object {
public:
    ~Asset() override = default;
    // The file name without folder or extension.
    const std::string& AssetName() const { return _assetName; }
    // The resource path it was loaded from ("ItemDatas/Wood").
    const std::string& ResourcePath() const { return _resourcePath; }
    void SetOrigin(std::string resourcePath, std::string assetName) {
        _resourcePath = std::move(resourcePath);
        _assetName = std::move(assetName);
    }
    // Called once its fields are read, to check and derive what it needs.
    virtual void OnLoaded() {}

private:
    std::string _assetName;
    std::string _resourcePath;
};

}  // namespace engine
