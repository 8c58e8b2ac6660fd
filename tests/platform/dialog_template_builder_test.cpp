// A dialog built item by item holds what each call said, in the order said: every number in
// its own field, so a place or size passed on in the wrong order shows.
#include "platform/dialog_template_builder.h"

#include <gtest/gtest.h>

namespace {

using platform::DialogItemKind;

TEST(DialogTemplateBuilder, EachItemKeepsItsKindIdTextAndPlaceInOrder) {
    platform::DialogTemplateBuilder box("SomeBox", "Caption", "Times New Roman", 12);
    box.icon(1, 2, 3, 4)
        .text("label", 5, 6, 7, 8)
        .text(42, "filled in", 9, 10, 11, 12)
        .centredText("middle", 13, 14, 15, 16)
        .button(43, "Press", 17, 18, 19, 20)
        .defaultButton(44, "Go", 21, 22, 23, 24)
        .okButton(25, 26, 27, 28)
        .check(45, "Tick", 29, 30, 31, 32)
        .link(46, "file:///x", 33, 34, 35, 36)
        .edit(47, 37, 38, 39, 40);
    struct Want {
        DialogItemKind kind;
        int id;
        const char* text;
        int x, y, width, height;
    };
    const Want want[] = {
        {DialogItemKind::Icon, 0, "", 1, 2, 3, 4},
        {DialogItemKind::Text, 0, "label", 5, 6, 7, 8},
        {DialogItemKind::Text, 42, "filled in", 9, 10, 11, 12},
        {DialogItemKind::CentredText, 0, "middle", 13, 14, 15, 16},
        {DialogItemKind::Button, 43, "Press", 17, 18, 19, 20},
        {DialogItemKind::DefaultButton, 44, "Go", 21, 22, 23, 24},
        // Enter and the default button send 1: the OK button must be that one.
        {DialogItemKind::DefaultButton, 1, "OK", 25, 26, 27, 28},
        {DialogItemKind::Check, 45, "Tick", 29, 30, 31, 32},
        {DialogItemKind::Link, 46, "file:///x", 33, 34, 35, 36},
        {DialogItemKind::Edit, 47, "", 37, 38, 39, 40},
    };
    const auto& items = box.dialog().items;
    ASSERT_EQ(items.size(), std::size(want));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const platform::DialogItem& it = items[i];
        EXPECT_EQ(it.kind, want[i].kind) << "item " << i;
        EXPECT_EQ(it.id, want[i].id) << "item " << i;
        EXPECT_EQ(it.text, want[i].text) << "item " << i;
        EXPECT_EQ(it.x, want[i].x) << "item " << i;
        EXPECT_EQ(it.y, want[i].y) << "item " << i;
        EXPECT_EQ(it.width, want[i].width) << "item " << i;
        EXPECT_EQ(it.height, want[i].height) << "item " << i;
        // Only an edit box is told how to take typing; a plain one takes it as it comes.
        EXPECT_FALSE(it.upperCase || it.fitWidth || !it.padLetters.empty() || it.maxChars != 0)
            << "item " << i;
    }
}

TEST(DialogTemplateBuilder, TheBoxAndAnEditBoxsRulesAreKept) {
    platform::DialogTemplateBuilder box("HighScoreBox", "Congratulations!", "Times New Roman", 12);
    EXPECT_TRUE(box.dialog().closeBox);
    box.place(108, 82, 90, 68).withoutCloseBox();
    box.edit(7, 32, 26, 51, 12, {true, true, "AB ", 9});
    const platform::DialogTemplate& d = box.dialog();
    EXPECT_EQ(d.name, "HighScoreBox");
    EXPECT_EQ(d.caption, "Congratulations!");
    EXPECT_EQ(d.font, "Times New Roman");
    EXPECT_EQ(d.pointSize, 12);
    EXPECT_EQ(d.x, 108);
    EXPECT_EQ(d.y, 82);
    EXPECT_EQ(d.width, 90);
    EXPECT_EQ(d.height, 68);
    EXPECT_FALSE(d.closeBox);
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_TRUE(d.items[0].upperCase);
    EXPECT_TRUE(d.items[0].fitWidth);
    EXPECT_EQ(d.items[0].padLetters, "AB ");
    EXPECT_EQ(d.items[0].maxChars, 9u);
}

}  // namespace
