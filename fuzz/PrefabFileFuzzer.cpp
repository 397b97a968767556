// A prefab file read by the prefab library: the input is written as a prefab
// of a scratch copy of the shipped content (it may instance the real prefabs,
// or itself) and loaded into a fresh runtime's templates. A template that
// loads is instantiated under an object of a scene that does not run, which
// copies every field and remaps the references inside it.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    engine::Resources::SetContentRoot(fuzz::ScratchContent());
    fuzz::WriteScratchFile("prefabs/Fuzz Prefab.json", text);
    engine::Runtime runtime;
    engine::GameObject* root = engine::PrefabLibrary::Load("prefabs/Fuzz Prefab");
    fuzz::Expect(engine::PrefabLibrary::Load("prefabs/Fuzz Prefab") == root, "a second load gives another template",
                 text);
    if (root) {
        engine::Scene& copies = runtime.CreateStagingScene("Fuzz Copies");
        engine::GameObject* holder = copies.CreateObject("Holder");
        engine::GameObject* copy = runtime.Instantiate(*root, &holder->GetTransform());
        fuzz::Expect(copy && copy->GetTransform().ChildCount() == root->GetTransform().ChildCount() &&
                         copy->ComponentCount() == root->ComponentCount(),
                     "the copy of a template has another shape", text);
    }
    return 0;
}
