#pragma once
// What the fuzz targets share: a quiet log, a scratch copy of the shipped
// content to write inputs into, and a check that stops the run with a message
// when a reader breaks a promise it makes (libFuzzer keeps the input).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The input as text, exactly its bytes.
std::string Text(const uint8_t* data, size_t size);

// Turns the log's console off and empties its capture, so that a long run
// neither floods the terminal nor keeps every line it logged.
void QuietLog();

// A private copy of content/ under the temporary folder, made on first use
// and removed at exit. Inputs are written into it, never into the tree.
const std::filesystem::path& ScratchContent();
// Writes text to the file at relative under the scratch content.
void WriteScratchFile(const std::string& relative, std::string_view text);

// Reports what failed and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what, std::string_view input);
inline void Expect(bool condition, std::string_view what, std::string_view input) {
    if (!condition) Fail(what, input);
}

}  // namespace fuzz
