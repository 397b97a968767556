#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class TypeBuilder;

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color{1, 1, 1, 1};
    bool isBold = false;

    bool operator==(const TextRun&) const = default;
};

// A text label in its rect. With rich text, "<color=#RRGGBB>...</color>"
// (also #RRGGBBAA, #RGB and a few colour names) and "<b>...</b>" split it into
// runs; tags may nest. Anything else in angle brackets is shown as written.
class Text : public Graphic {
public:
    std::string text;
    // Height of a line in canvas units.
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wordWrap = true;

    Text() { raycastTarget = false; }  // labels let touches through unless asked

    static void Reflect(TypeBuilder& t);

    void SetText(std::string value) { text = std::move(value); }
    // The text split into runs (cached until the text or colour changes).
    const std::vector<TextRun>& Runs() const;
    // The text without its tags.
    std::string PlainText() const;

    // Splits rich text into runs; untagged text takes baseColor.
    static std::vector<TextRun> ParseRichText(std::string_view source, const Color& baseColor);

private:
    mutable std::vector<TextRun> _runs;
    mutable std::string _parsedText;
    mutable Color _parsedColor{-1, -1, -1, -1};
    mutable bool _parsedRich = false;
};

}  // namespace engine
