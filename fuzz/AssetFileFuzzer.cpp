// A definition asset read by the resources: the input is written as one asset
// file of a scratch copy of the shipped content (it may refer to the real
// assets) and loaded with its errors reported to a read context. The cache is
// emptied first, so each input is read from its file.
#include "engine/core/Asset.h"
#include "engine/core/FieldContext.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    engine::Resources::SetContentRoot(fuzz::ScratchContent());
    engine::Resources::ClearCache();
    fuzz::WriteScratchFile("Resources/Fuzz/Fuzz Asset.json", text);
    engine::Runtime runtime;
    engine::ReadContext context("fuzz");
    engine::Asset* asset =
        engine::Resources::LoadAsset("Fuzz/Fuzz Asset", typeid(engine::Asset), &context);
    if (asset) {
        fuzz::Expect(asset->ResourcePath() == "Fuzz/Fuzz Asset", "the asset does not know its path",
                     text);
        fuzz::Expect(engine::Resources::LoadAsset("Fuzz/Fuzz Asset", typeid(engine::Asset),
                                                  nullptr) == asset,
                     "a second load gives another asset", text);
    }
    engine::Resources::ClearCache();
    return 0;
}
