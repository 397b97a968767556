/*
 * Turns a label's string into styled runs. Runs compares the public fields with the copies it last
 * parsed and, when they differ, either wraps the whole text in one run or calls ParseRichText.
 * That scans for tags, keeps a colour stack and a bold depth, and passes the text to RunBuilder
 * for merging. PlainText joins those same runs.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <optional>

#include "engine/core/TypeInfo.h"

namespace engine {

ENGINE_REGISTER_TYPE(Text)

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; alpha defaults to base.
std::optional<Color> ParseColor(std::string_view s, float baseAlpha) {
    // One pair of matching quotes is dropped, so a quoted and an unquoted colour mean the same.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') {
        const std::string_view hex = s.substr(1);
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        if (hex.size() == 3) {
            // Multiplying by 17 doubles the digit: F is 15 * 17 = 255 and 8 is 8 * 17 = 136, the
            // same as FF and 88.
            return Color(HexDigit(hex[0]) * 17 / 255.0f, HexDigit(hex[1]) * 17 / 255.0f,
                         HexDigit(hex[2]) * 17 / 255.0f, baseAlpha);
        }
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        const auto byte = [&hex](size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
        return Color(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : baseAlpha);
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                                  {"red", {1, 0, 0, 1}},        {"green", {0, 1, 0, 1}},
                                  {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                                  {"orange", {1, 0.5f, 0, 1}},  {"purple", {0.63f, 0.13f, 0.94f, 1}}};
    // The table's own alpha is not used, baseAlpha is; names match in lower case only.
    for (const Named& n : names)
        if (s == n.name) return Color(n.color.x, n.color.y, n.color.z, baseAlpha);
    return std::nullopt;
}

class RunBuilder {
public:
    explicit RunBuilder(std::vector<TextRun>& out) : _out(out) {}
    void Append(std::string_view text, const Color& color, bool isBold) {
        // Empty text makes no run and neighbours of equal style are merged, so the text on both
        // sides of an empty bold pair ends up in a single run.
        if (text.empty()) return;
        if (!_out.empty() && _out.back().color == color && _out.back().isBold == isBold) {
            _out.back().text.append(text);
            return;
        }
        _out.push_back({std::string(text), color, isBold});
    }

private:
    std::vector<TextRun>& _out;
};

}  // namespace

void Text::Reflect(TypeBuilder& t) {
    Graphic::Reflect(t);
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wordWrap", &Text::wordWrap);
}

std::vector<TextRun> Text::ParseRichText(std::string_view source, const Color& baseColor) {
    std::vector<TextRun> runs;
    RunBuilder builder(runs);
    // The base colour stays at the bottom of the stack, so back() is always valid and a surplus
    // closing tag changes nothing. Colour and bold are tracked apart, so their closing tags may
    // come in either order.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    size_t i = 0;
    while (i < source.size()) {
        const size_t open = source.find('<', i);
        if (open == std::string_view::npos) {
            builder.Append(source.substr(i), colors.back(), boldDepth > 0);
            break;
        }
        builder.Append(source.substr(i, open - i), colors.back(), boldDepth > 0);
        const size_t close = source.find('>', open + 1);
        if (close == std::string_view::npos) {  // a lone '<' is text
            builder.Append(source.substr(open), colors.back(), boldDepth > 0);
            break;
        }
        const std::string_view tag = source.substr(open + 1, close - open - 1);
        bool isTag = true;
        if (tag.rfind("color=", 0) == 0) {
            if (auto c = ParseColor(tag.substr(6), baseColor.w))
                colors.push_back(*c);
            else
                isTag = false;
        } else if (tag == "/color") {
            if (colors.size() > 1) colors.pop_back();
        } else if (tag == "b") {
            ++boldDepth;
        } else if (tag == "/b") {
            if (boldDepth > 0) --boldDepth;
        } else {
            isTag = false;
        }
        if (isTag) {
            i = close + 1;
        } else {  // not ours: shown as written
            // Just the '<' is output and scanning resumes right after it, so a real tag further on
            // is still found: in '<<b>x' the first '<' is shown and the x is bold.
            builder.Append(source.substr(open, 1), colors.back(), boldDepth > 0);
            i = open + 1;
        }
    }
    return runs;
}

const std::vector<TextRun>& Text::Runs() const {
    // The fields are public and can change without a call, so a stale cache is found by comparing
    // on read. The returned reference keeps its contents until a call that parses again. A
    // non-empty text that yields no runs, such as a lone tag pair, is parsed on each call.
    if (_parsedText != text || _parsedColor != color || _parsedRich != richText || (_runs.empty() && !text.empty())) {
        _parsedText = text;
        _parsedColor = color;
        _parsedRich = richText;
        _runs.clear();
        if (richText)
            _runs = ParseRichText(text, color);
        else if (!text.empty())
            _runs.push_back({text, color, false});
    }
    return _runs;
}

std::string Text::PlainText() const {
    std::string out;
    // With richText off the one run is the raw text, so anything that looks like a tag stays in.
    for (const TextRun& r : Runs()) out += r.text;
    return out;
}

}  // namespace engine
