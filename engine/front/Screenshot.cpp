/*
 * Reads the current framebuffer back into memory, turns it the right way up while writing it as a
 * PNG, and separately picks file names from the local time that are not yet taken.
 */
#include "engine/front/Screenshot.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/front/GlFunctions.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine::front {

bool Screenshot::Save(const std::string& path, int width, int height) {
    // The function pointer is null until the GL functions are loaded, so this also covers a call
    // made without a window.
    if (width < 1 || height < 1 || !gl::glReadPixels) {
        Log::Error("Screenshot '" + path + "': nothing has been drawn to save");
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here is not reported by itself; it shows when the PNG cannot be written.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up, PNG's top-down: write from the last row with
    // a negative stride.
    const int stride = width * 4;
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
    // For a 2 by 3 image the stride is 8, so writing starts at byte 16 and steps back to 8 and
    // then 0.
    const unsigned char* lastRow = pixels.data() + static_cast<size_t>(height - 1) * stride;
    if (!stbi_write_png(path.c_str(), width, height, 4, lastRow, -stride)) {
        Log::Error("Screenshot '" + path + "' cannot be written");
        return false;
    }
    Log::Info("Screenshot saved to " + path);
    return true;
}

std::string Screenshot::NextFileName(const std::string& folder) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path base = std::filesystem::path(folder) / ("tidehold-" + std::string(stamp));
    std::filesystem::path candidate = base.string() + ".png";
    std::error_code ec;
    // A second shot within the same second gets "-2", the next "-3". The name is not reserved, so
    // save before asking for another.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) candidate = base.string() + "-" + std::to_string(n) + ".png";
    return candidate.string();
}

}  // namespace engine::front
