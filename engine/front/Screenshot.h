#pragma once
#include <string>

namespace engine::front {

// Saves what the bound framebuffer shows as a PNG.
class Screenshot {
public:
    // Reads width x height pixels from the current framebuffer (call before
    // the swap) and writes them top row first. False with an error line when
    // the file cannot be written; missing folders are created.
    static bool Save(const std::string& path, int width, int height);
    // The next free "tidehold-YYYYMMDD-HHMMSS.png" name in the folder.
    static std::string NextFileName(const std::string& folder);
};

}  // namespace engine::front
