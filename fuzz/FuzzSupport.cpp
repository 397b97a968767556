/*
 * Gives the fuzz targets their input as text, a scratch content folder to write it into, and the
 * abort that reports a failed check. The folder is built once, when ScratchContent is first
 * called, and a handler removes it at normal exit. WriteScratchFile goes through ScratchContent,
 * so a target needs no setup call before writing.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {

// Memory-backed when the machine has /dev/shm: the targets rewrite a file
// for every input, and truncating a file on a disk can wait on the disk.
fs::path ScratchBase() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

fs::path MakeScratchContent() {
    std::string pattern = (ScratchBase() / "tidehold-fuzz-XXXXXX").string();
    // On success mkdtemp replaces the X letters inside pattern, which from then on names the
    // folder made.
    if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder", pattern);
    const fs::path root = fs::path(pattern) / "content";
    fs::copy(fs::path(TIDEHOLD_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    // The atexit handler cannot capture, hence the static; it is constructed before the handler is
    // registered, so it is still alive when the handler runs.
    static const fs::path folder = pattern;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder, ec);
    });
    return root;
}

}  // namespace

std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void QuietLog() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::ClearCapture();
}

const fs::path& ScratchContent() {
    static const fs::path root = MakeScratchContent();
    return root;
}

void WriteScratchFile(const std::string& relative, std::string_view text) {
    const fs::path file = ScratchContent() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) Fail("cannot write the scratch file", file.string());
}

void Fail(std::string_view what, std::string_view input) {
    std::fprintf(stderr, "fuzz check failed: %.*s\ninput (%zu bytes): %.*s\n",
                 static_cast<int>(what.size()), what.data(), input.size(),
                 static_cast<int>(input.size() < 400 ? input.size() : 400), input.data());
    std::abort();
}

}  // namespace fuzz
