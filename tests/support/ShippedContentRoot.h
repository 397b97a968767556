#pragma once
#include <filesystem>

#include "engine/data/Resources.h"

namespace testsupport {

// Points the resources at the shipped content for as long as it lives, then back at what
// they read before. Declared before a fixture's runtime, it covers the runtime's quit too.
struct ShippedContentRoot {
    std::filesystem::path previous = engine::Resources::ContentRoot();
    ShippedContentRoot() {
        engine::Resources::SetContentRoot(std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "content");
    }
    ~ShippedContentRoot() { engine::Resources::SetContentRoot(previous); }
    ShippedContentRoot(const ShippedContentRoot&) = delete;
    ShippedContentRoot& operator=(const ShippedContentRoot&) = delete;
};

}  // namespace testsupport
