#pragma once

namespace engine {

class ReadContext;

// Connects a read of content to where assets and prefabs come from.
class ContentResolvers {
public:
    static void Install(ReadContext& context);
};

}  // namespace engine
