// Prefab files read by the prefab library. The input holds one to eight
// prefab files, each after the first starting at a line "=== prefab ===";
// they are written as "prefabs/Fuzz 0" ... "prefabs/Fuzz 7" of a scratch copy
// of the shipped content, so they may instance each other, themselves or the
// real prefabs. The first is loaded into a fresh runtime's templates; a
// template that loads is instantiated under an object of a scene that does
// not run, which copies every field and remaps the references inside it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr size_t kMostFiles = 8;
constexpr const char* kSeparator = "\n=== prefab ===\n";

std::vector<std::string> SplitFiles(const std::string& text) {
    std::vector<std::string> files;
    size_t start = 0;
    while (files.size() + 1 < kMostFiles) {
        const size_t at = text.find(kSeparator, start);
        if (at == std::string::npos) break;
        files.push_back(text.substr(start, at - start));
        start = at + std::char_traits<char>::length(kSeparator);
    }
    files.push_back(text.substr(start));
    return files;
}

std::string FilePath(size_t index) {
    return "prefabs/Fuzz " + std::to_string(index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    engine::Resources::SetContentRoot(fuzz::ScratchContent());
    const std::vector<std::string> files = SplitFiles(text);
    // Every name is written each time, so a file of an earlier input never
    // stands in for one this input lacks.
    for (size_t i = 0; i < kMostFiles; ++i)
        fuzz::WriteScratchFile(FilePath(i) + ".json", i < files.size() ? files[i] : "");
    engine::Runtime runtime;
    engine::GameObject* root = engine::PrefabLibrary::Load(FilePath(0));
    fuzz::Expect(engine::PrefabLibrary::Load(FilePath(0)) == root,
                 "a second load gives another template", text);
    if (root) {
        engine::Scene& copies = runtime.CreateStagingScene("Fuzz Copies");
        engine::GameObject* holder = copies.CreateObject("Holder");
        engine::GameObject* copy = runtime.Instantiate(*root, &holder->GetTransform());
        fuzz::Expect(copy &&
                         copy->GetTransform().ChildCount() == root->GetTransform().ChildCount() &&
                         copy->ComponentCount() == root->ComponentCount(),
                     "the copy of a template has another shape", text);
    }
    return 0;
}
