/*
 * Checks how tagged label text becomes runs of one colour and weight. The first test calls the
 * parser directly on a table of sources; the second goes through a Text component and checks that
 * its runs keep up with changed fields.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

TEST(TextRunsTest, ColourTagsSplitTextIntoRuns) {
    const Color white{1, 1, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const Color halfBlue{0, 0, 1, 128 / 255.0f};
    struct Case {
        const char* source;
        std::vector<TextRun> runs;
    };
    // Closing a tag returns to the colour around it, so c is red again after the green b. A
    // closing tag with nothing open is dropped and the text around it joins into one run, "xy". A
    // bad opening tag stays as text, yet its closing tag still vanishes.
    const Case cases[] = {
        {"plain", {{"plain", white, false}}},
        {"", {}},
        {"Get <color=#FF0000>10</color> wood", {{"Get ", white, false}, {"10", red, false}, {" wood", white, false}}},
        {"<color=#ff0000>a<color=#00FF00>b</color>c</color>d",
         {{"a", red, false}, {"b", green, false}, {"c", red, false}, {"d", white, false}}},
        {"<color=#0000FF80>x</color>", {{"x", halfBlue, false}}},
        {"<color=red>r</color><b>B</b>", {{"r", red, false}, {"B", white, true}}},
        {"<color=\"#F00\">q</color>", {{"q", red, false}}},
        // Not ours or malformed: shown as written.
        {"a<size=3>b", {{"a<size=3>b", white, false}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x", white, false}}},
        {"1 < 2", {{"1 < 2", white, false}}},
        {"x</color>y", {{"xy", white, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const std::vector<TextRun> runs = Text::ParseRichText(c.source, white);
        // Stops on a mismatch, as the loop below indexes both lists.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], c.runs[i].color[k], 1e-6f);
            EXPECT_EQ(runs[i].isBold, c.runs[i].isBold);
        }
    }
}

TEST(TextRunsTest, RunsFollowTextChangesAndRichTextSwitch) {
    Runtime rt;
    Text* t = rt.CreateObject("label")->AddComponent<Text>();
    // Written straight to the field, with no setter to announce it; Runs() must still see the new
    // text.
    t->text = "<color=#00FF00>5</color>/10";
    EXPECT_EQ(t->Runs().size(), 2u);
    EXPECT_EQ(t->PlainText(), "5/10");
    t->SetText("7/10");
    EXPECT_EQ(t->PlainText(), "7/10");
    t->text = "<b>x</b>";
    t->richText = false;
    EXPECT_EQ(t->PlainText(), "<b>x</b>");
    EXPECT_FALSE(t->raycastTarget);  // labels let touches through
}

}  // namespace
}  // namespace engine
