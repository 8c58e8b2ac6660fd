// A DialogTemplate put together item by item, so that a dialog's layout reads as its items,
// their ids and their places in dialog units, and nothing else.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace platform {

// What an edit box takes beyond its place (see DialogItem).
struct EditRules {
    bool upperCase = false;
    bool fitWidth = false;
    std::string padLetters{};
    std::size_t maxChars = 0;
};

class DialogTemplateBuilder {
public:
    // The command Enter and the default button send, as the dialog procedures hear it.
    static constexpr int okCommand = 1;

    // A box with a close box in its caption, at the main window's corner until placed.
    DialogTemplateBuilder(std::string name, std::string caption, std::string font,
                          int pointSize) {
        dialog_.name = std::move(name);
        dialog_.caption = std::move(caption);
        dialog_.font = std::move(font);
        dialog_.pointSize = pointSize;
        dialog_.x = dialog_.y = 0;
        dialog_.width = dialog_.height = 0;
        dialog_.closeBox = true;
    }

    DialogTemplateBuilder& place(int x, int y, int width, int height) {
        dialog_.x = x;
        dialog_.y = y;
        dialog_.width = width;
        dialog_.height = height;
        return *this;
    }
    // For a box that must be answered, not dismissed.
    DialogTemplateBuilder& withoutCloseBox() {
        dialog_.closeBox = false;
        return *this;
    }

    DialogTemplateBuilder& icon(int x, int y, int width, int height) {
        return add(DialogItemKind::Icon, 0, "", x, y, width, height);
    }
    DialogTemplateBuilder& text(std::string text, int x, int y, int width, int height) {
        return add(DialogItemKind::Text, 0, std::move(text), x, y, width, height);
    }
    // Text with an id, for a live dialog whose look fills it in.
    DialogTemplateBuilder& text(int id, std::string text, int x, int y, int width, int height) {
        return add(DialogItemKind::Text, id, std::move(text), x, y, width, height);
    }
    DialogTemplateBuilder& centredText(std::string text, int x, int y, int width, int height) {
        return add(DialogItemKind::CentredText, 0, std::move(text), x, y, width, height);
    }
    DialogTemplateBuilder& button(int id, std::string text, int x, int y, int width, int height) {
        return add(DialogItemKind::Button, id, std::move(text), x, y, width, height);
    }
    DialogTemplateBuilder& defaultButton(int id, std::string text, int x, int y, int width,
                                         int height) {
        return add(DialogItemKind::DefaultButton, id, std::move(text), x, y, width, height);
    }
    // The default button that says "OK" and sends okCommand.
    DialogTemplateBuilder& okButton(int x, int y, int width, int height) {
        return defaultButton(okCommand, "OK", x, y, width, height);
    }
    DialogTemplateBuilder& check(int id, std::string text, int x, int y, int width, int height) {
        return add(DialogItemKind::Check, id, std::move(text), x, y, width, height);
    }
    DialogTemplateBuilder& link(int id, std::string text, int x, int y, int width, int height) {
        return add(DialogItemKind::Link, id, std::move(text), x, y, width, height);
    }
    DialogTemplateBuilder& edit(int id, int x, int y, int width, int height,
                                EditRules rules = {}) {
        add(DialogItemKind::Edit, id, "", x, y, width, height);
        DialogItem& box = dialog_.items.back();
        box.upperCase = rules.upperCase;
        box.fitWidth = rules.fitWidth;
        box.padLetters = std::move(rules.padLetters);
        box.maxChars = rules.maxChars;
        return *this;
    }

    const DialogTemplate& dialog() const { return dialog_; }

private:
    DialogTemplateBuilder& add(DialogItemKind kind, int id, std::string text, int x, int y,
                               int width, int height) {
        dialog_.items.push_back({kind, id, std::move(text), x, y, width, height});
        return *this;
    }

    DialogTemplate dialog_;
};

}  // namespace platform
