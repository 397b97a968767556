#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The JSON summary of a run that scripts read (--report FILE).
class RunReport {
public:
    // False (with an error line) when the file cannot be written.
    static bool Write(const std::string& file, engine::Runtime& runtime, int frames);
};

}  // namespace app
