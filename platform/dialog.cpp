// Modal dialogs and message boxes drawn with Dear ImGui over the running game. Each one runs
// a nested turn of the event loop, so timers fire and the game paints behind it; a message
// box opened from a dialog's procedure nests inside it. Layouts come in dialog units and
// are converted with the base units of the dialog's font; commands reach the procedure
// after the frame in which they were given, never inside it. A live dialog's procedure also
// hears every key and pad button, one a frame, and says what its items show.
#include "platform/shell.h"

#include <cstdio>
#include <deque>
#include <memory>

#include "imgui_internal.h"
#include "imgui_stdlib.h"
#include "platform/edit_box.h"
#include "platform/pad_buttons.h"
#include "platform/pad_typing.h"
#include "platform/text_fit.h"

namespace platform {

namespace {

constexpr int commandOk = 1;
constexpr int commandCancel = 2;
// The command that hands a live dialog the first of its waiting keys and buttons.
constexpr int commandLiveInput = -1;

struct PlacedItem {
    DialogItemKind kind;
    int id;
    std::string text;
    ImVec2 min, size;   // pixels from the client area's corner
    bool upperCase, fitWidth;
    std::string padLetters;
    std::size_t maxChars;
};

struct Modal {
    int serial = 0;
    std::string caption;
    std::string popupName;
    bool closeBox = true;
    ImFont* font = nullptr;
    // The scale of everything drawn: caption, frame, text and buttons alike.
    int scale = 1;
    ImFont* captionFont = nullptr;
    ImVec2 corner;         // where the layout puts it, in window pixels
    bool centred = false;  // in the middle of the window wherever it is
    bool moved = false;    // dragged by its caption: it stays where the player put it
    ImVec2 pos;            // outer corner, in window pixels
    ImVec2 client;         // client area size, all of its contents
    ImVec2 view;           // the part of it shown; smaller where the screen has no room
    float footer = 0;      // message boxes: height of the grey strip under the white area
    std::vector<PlacedItem> items;
    DialogTexts texts;
    DialogProc proc;
    bool done = false;
    // A live dialog: its procedure hears every key and pad button, and keeps the look.
    bool live = false;
    LiveDialogProc liveProc;
    DialogLook look;
    std::deque<DialogInput> liveInputs;   // keys and buttons waiting for the frame's end
    bool wantEditFocus = true;
    // Typing reaches ImGui once the edit box has the keyboard, or after a few frames on top
    // without it (a click elsewhere), so that nothing typed waits for ever.
    bool takesTyping = false;
    int framesWithoutKeyboard = 0;
    // The edit box the pad types into, if any, and what the pad has done to it.
    int padEdit = -1;
    PadTyping pad{""};
    float padFit = 0;          // the width its text must fit, once drawn
    bool padUsed = false;      // the place is shown from the first press on
    bool padChanged = false;   // the text changed under ImGui's editing copy
};

std::vector<std::unique_ptr<Modal>>& stack() {
    static std::vector<std::unique_ptr<Modal>> modals;
    return modals;
}

int nextSerial = 1;
int staleLevel = -1;   // ImGui pop-ups from this level up belong to modals already gone

// The caption's font at a scale: the menu bar's at the display's.
ImFont* captionFontAt(int scale) {
    if (scale == shell::uiScale()) return shell::menuFont();
    return shell::dialogFontAt("MS Sans Serif", 9, scale).font;
}

float captionHeightOf(ImFont* font, int scale) { return font->FontSize + 13.0f * scale; }

float captionHeight(const Modal& m) { return captionHeightOf(m.captionFont, m.scale); }

// How much smaller than the style's sizes a dialog is drawn at its own scale.
float styleRatio(const Modal& m) { return static_cast<float>(m.scale) / shell::uiScale(); }

ImVec2 outerSize(const Modal& m) { return ImVec2(m.view.x + 2, m.view.y + captionHeight(m) + 1); }

bool scrolls(const Modal& m) { return m.view.x < m.client.x || m.view.y < m.client.y; }

// Keeps the whole dialog inside the part of the main window the screen shows.
ImVec2 clampedPos(ImVec2 pos, ImVec2 size) {
    const ImRect area = shell::visibleArea();
    pos.x = ImMin(pos.x, area.Max.x - size.x);
    pos.y = ImMin(pos.y, area.Max.y - size.y);
    return ImVec2(ImMax(pos.x, area.Min.x), ImMax(pos.y, area.Min.y));
}

// Shows as much of the client area as the screen has room for; the rest scrolls.
void fitView(Modal& m) {
    const ImRect area = shell::visibleArea();
    const float scrollbar = ImGui::GetStyle().ScrollbarSize * styleRatio(m);
    m.view = m.client;
    const float roomX = area.GetWidth() - 2, roomY = area.GetHeight() - captionHeight(m) - 1;
    if (m.view.y > roomY) m.view = ImVec2(m.view.x + scrollbar, roomY);
    if (m.view.x > roomX) m.view = ImVec2(roomX, ImMin(m.view.y + scrollbar, ImMax(roomY, 1.0f)));
    m.view = ImVec2(ImMax(m.view.x, 1.0f), ImMax(m.view.y, 1.0f));
}

// Where the dialog goes in the window as it is now, and how much of it shows.
void placeModal(Modal& m) {
    fitView(m);
    const ImVec2 outer = outerSize(m);
    if (m.moved) {
        m.pos = clampedPos(m.pos, outer);
    } else if (m.centred || fullScreen()) {
        // On the whole screen a corner near the top left is lost; the dialog goes in the middle.
        const ImVec2 win = shell::windowSize();
        m.pos = clampedPos(ImVec2((win.x - outer.x) * 0.5f, (win.y - outer.y) * 0.5f), outer);
    } else {
        m.pos = clampedPos(m.corner, outer);
    }
}

int defaultCommand(const Modal& m) {
    for (const PlacedItem& it : m.items)
        if (it.kind == DialogItemKind::DefaultButton) return it.id;
    return commandOk;
}

void runModal(std::unique_ptr<Modal> owned) {
    shell::closeMenus();
    Modal* m = owned.get();
    m->serial = nextSerial++;
    m->popupName = m->caption + "###modal" + std::to_string(m->serial);
    std::size_t level = stack().size();
    stack().push_back(std::move(owned));
    shell::runLoopUntil([m] { return m->done; });
    stack().resize(level);
    staleLevel = staleLevel < 0 ? static_cast<int>(level) : ImMin(staleLevel, static_cast<int>(level));
    invalidate();
}

void drawCaptionBar(Modal& m, bool onTop) {
    ImGuiIO& io = ImGui::GetIO();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImVec2 origin = ImGui::GetWindowPos();
    float h = captionHeight(m);
    float w = m.view.x + 2;
    float closeWidth = m.closeBox ? h * 1.8f : 0;
    dl->AddRectFilled(origin, ImVec2(origin.x + w, origin.y + h), IM_COL32(255, 255, 255, 255));
    ImGui::PushFont(m.captionFont);
    float font = ImGui::GetFontSize();
    dl->AddText(ImVec2(origin.x + 9, origin.y + (h - font) * 0.5f),
                onTop ? IM_COL32(0, 0, 0, 255) : IM_COL32(153, 153, 153, 255), m.caption.c_str());
    ImGui::PopFont();

    // Dragging the caption moves the dialog, as players expect of a window.
    ImGui::SetCursorScreenPos(origin);
    ImGui::InvisibleButton("##caption", ImVec2(ImMax(w - closeWidth, 1.0f), h));
    if (ImGui::IsItemActive() && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
        m.pos = clampedPos(ImVec2(m.pos.x + io.MouseDelta.x, m.pos.y + io.MouseDelta.y),
                           outerSize(m));
        m.moved = true;
    }
    if (!m.closeBox) return;
    ImVec2 cmin(origin.x + w - closeWidth, origin.y);
    ImGui::SetCursorScreenPos(cmin);
    if (ImGui::InvisibleButton("##close", ImVec2(closeWidth, h)))
        shell::queueModalCommand(m.serial, commandCancel);
    bool hot = ImGui::IsItemHovered();
    if (hot) dl->AddRectFilled(cmin, ImVec2(cmin.x + closeWidth, cmin.y + h), IM_COL32(232, 17, 35, 255));
    ImVec2 c(cmin.x + closeWidth * 0.5f, cmin.y + h * 0.5f);
    float s = h * 0.2f;
    ImU32 col = hot ? IM_COL32(255, 255, 255, 255) : IM_COL32(0, 0, 0, 255);
    const float line = static_cast<float>(m.scale);
    dl->AddLine(ImVec2(c.x - s, c.y - s), ImVec2(c.x + s, c.y + s), col, line);
    dl->AddLine(ImVec2(c.x - s, c.y + s), ImVec2(c.x + s, c.y - s), col, line);
}

void drawText(const PlacedItem& it, ImVec2 at, bool centred) {
    ImVec2 end(at.x + it.size.x, at.y + it.size.y);
    ImGui::PushClipRect(at, end, true);
    if (centred) {
        ImVec2 size = ImGui::CalcTextSize(it.text.c_str(), nullptr, false, it.size.x);
        at = ImVec2(at.x + ImMax(0.0f, (it.size.x - size.x) * 0.5f),
                    at.y + ImMax(0.0f, (it.size.y - size.y) * 0.5f));
    }
    ImGui::SetCursorScreenPos(at);
    ImGui::PushTextWrapPos(ImGui::GetCursorPos().x + it.size.x);
    ImGui::TextUnformatted(it.text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopClipRect();
}

void drawLink(Modal& m, const PlacedItem& it, ImVec2 at) {
    ImGui::SetCursorScreenPos(at);
    ImGui::PushID(it.id);
    bool clicked = ImGui::InvisibleButton("##link", it.size);
    bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    if (clicked) shell::queueModalCommand(m.serial, it.id);
    if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ImU32 blue = IM_COL32(0, 0, 192, 255);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImGui::PushClipRect(at, ImVec2(at.x + it.size.x, at.y + it.size.y), true);
    dl->AddText(at, blue, it.text.c_str());
    if (hovered) {
        float w = ImMin(ImGui::CalcTextSize(it.text.c_str()).x, it.size.x);
        float y = at.y + ImGui::GetFont()->Ascent + 1.5f;
        dl->AddLine(ImVec2(at.x, y), ImVec2(at.x + w, y), blue, 1.0f);
    }
    ImGui::PopClipRect();
}

void drawButton(Modal& m, const PlacedItem& it, ImVec2 at, bool isDefault) {
    ImGui::SetCursorScreenPos(at);
    ImGui::PushID(it.id);
    ImGui::PushStyleColor(ImGuiCol_Border, isDefault ? IM_COL32(0, 120, 215, 255)
                                                     : IM_COL32(173, 173, 173, 255));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, (isDefault ? 2.0f : 1.0f) * m.scale);
    // Its id, not its text, names it: a live dialog's buttons change their texts.
    if (ImGui::Button((it.text + "###button").c_str(), it.size))
        shell::queueModalCommand(m.serial, it.id);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    ImGui::PopID();
}

// A square box, ticked when on, with its text beside it; a click anywhere on it sends its id.
void drawCheck(Modal& m, const PlacedItem& it, ImVec2 at, bool on) {
    ImGui::SetCursorScreenPos(at);
    ImGui::PushID(it.id);
    const bool clicked = ImGui::InvisibleButton("##check", it.size);
    const bool hot = ImGui::IsItemHovered();
    ImGui::PopID();
    if (clicked) shell::queueModalCommand(m.serial, it.id);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float side = ImMin(it.size.y, ImGui::GetFontSize());
    const float line = static_cast<float>(m.scale);
    const ImVec2 box(at.x, at.y + (it.size.y - side) * 0.5f);
    const ImVec2 end(box.x + side, box.y + side);
    dl->AddRectFilled(box, end, IM_COL32(255, 255, 255, 255));
    dl->AddRect(box, end, hot ? IM_COL32(0, 120, 215, 255) : IM_COL32(51, 51, 51, 255), 0, 0, line);
    if (on) {
        const ImVec2 a(box.x + side * 0.2f, box.y + side * 0.52f);
        const ImVec2 b(box.x + side * 0.42f, box.y + side * 0.74f);
        const ImVec2 c(box.x + side * 0.8f, box.y + side * 0.28f);
        dl->AddLine(a, b, IM_COL32(0, 0, 0, 255), 2 * line);
        dl->AddLine(b, c, IM_COL32(0, 0, 0, 255), 2 * line);
    }
    PlacedItem label = it;
    label.size.x = ImMax(1.0f, it.size.x - side * 1.5f);
    const float textY = at.y + (it.size.y - ImGui::GetFontSize()) * 0.5f;
    drawText(label, ImVec2(at.x + side * 1.5f, textY), false);
}

// The item the keyboard and pad are on, framed.
void drawFocus(const Modal& m, const PlacedItem& it, ImVec2 at) {
    const float gap = 2.0f * m.scale;
    ImGui::GetWindowDrawList()->AddRect(ImVec2(at.x - gap, at.y - gap),
                                        ImVec2(at.x + it.size.x + gap, at.y + it.size.y + gap),
                                        IM_COL32(0, 120, 215, 255), 0, 0, 2.0f * m.scale);
}

// Draws the box; true when it has the keyboard.
bool drawEdit(Modal& m, const PlacedItem& it, ImVec2 at, bool onTop) {
    ImGuiStyle& style = ImGui::GetStyle();
    float padY = ImMax(1.0f, (it.size.y - ImGui::GetFontSize()) * 0.5f);
    ImGui::SetCursorScreenPos(at);
    ImGui::PushID(it.id);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(style.FramePadding.x, padY));
    ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(122, 122, 122, 255));
    ImGui::SetNextItemWidth(it.size.x);
    if (onTop && m.wantEditFocus) {
        ImGui::SetKeyboardFocusHere();
        m.wantEditFocus = false;
    }
    EditBoxRules rules;
    rules.upperCase = it.upperCase;
    rules.maxChars = it.maxChars;
    if (it.fitWidth) rules.fitWidth = it.size.x - 2 * style.FramePadding.x - 1;
    const bool padTyped = m.padEdit == it.id;
    if (padTyped) {
        m.padFit = rules.fitWidth;
        // ImGui edits a copy while the box is active: let go of it so the pad's text shows
        // and is taken up when the box takes the keyboard again.
        if (m.padChanged && ImGui::GetActiveID() == ImGui::GetID("##edit")) ImGui::ClearActiveID();
        m.padChanged = false;
    }
    std::string& text = m.texts[it.id];
    editBox(text, rules);
    const bool hasKeyboard = ImGui::IsItemActive();
    if (padTyped && m.padUsed) {
        // The place the pad works on, underlined.
        m.pad.clampTo(text);
        const std::size_t place = m.pad.place();
        ImFont* font = ImGui::GetFont();
        const float size = ImGui::GetFontSize();
        const char* begin = text.c_str();
        const float x = at.x + style.FramePadding.x +
                        font->CalcTextSizeA(size, 1e6f, 0, begin, begin + place).x;
        const float w = place < text.size()
                            ? font->CalcTextSizeA(size, 1e6f, 0, begin + place, begin + place + 1).x
                            : font->CalcTextSizeA(size, 1e6f, 0, "M").x;
        const float y = at.y + it.size.y - 3;
        ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(x, y), ImVec2(x + ImMax(w, 3.0f), y + 2),
                                                  IM_COL32(0, 120, 215, 255));
    }
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    ImGui::PopID();
    return hasKeyboard;
}

void drawModal(std::size_t level) {
    Modal& m = *stack()[level];
    bool onTop = level + 1 == stack().size();
    if (!ImGui::IsPopupOpen(m.popupName.c_str())) ImGui::OpenPopup(m.popupName.c_str());
    ImGui::SetNextWindowPos(m.pos);
    ImGui::SetNextWindowSize(outerSize(m));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, static_cast<float>(m.scale));
    ImGui::PushStyleColor(ImGuiCol_Border, onTop ? IM_COL32(24, 131, 215, 255)
                                                 : IM_COL32(170, 170, 170, 255));
    bool open = ImGui::BeginPopupModal(
        m.popupName.c_str(), nullptr,
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
            ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
            ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    if (!open) return;

    // The style's sizes are the display's; a dialog drawn plain on a dense display shrinks them.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float k = styleRatio(m);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(style.FramePadding.x * k, style.FramePadding.y * k));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemInnerSpacing,
                        ImVec2(style.ItemInnerSpacing.x * k, style.ItemInnerSpacing.y * k));
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, style.ScrollbarSize * k);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, static_cast<float>(m.scale));
    drawCaptionBar(m, onTop);
    ImVec2 client(ImGui::GetWindowPos().x + 1, ImGui::GetWindowPos().y + captionHeight(m));
    const bool scrolling = scrolls(m);
    if (scrolling) {
        ImGui::SetCursorScreenPos(client);
        ImGui::BeginChild("##client", m.view, false, ImGuiWindowFlags_HorizontalScrollbar);
        ImGui::Dummy(m.client);
        client = ImVec2(ImGui::GetWindowPos().x - ImGui::GetScrollX(),
                        ImGui::GetWindowPos().y - ImGui::GetScrollY());
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (m.footer > 0) {
        dl->AddRectFilled(client, ImVec2(client.x + m.client.x, client.y + m.client.y - m.footer),
                          IM_COL32(255, 255, 255, 255));
    }
    ImGui::PushFont(m.font);
    bool hasEdit = false, editHasKeyboard = false;
    for (const PlacedItem& placed : m.items) {
        ImVec2 at(client.x + placed.min.x, client.y + placed.min.y);
        PlacedItem it = placed;
        if (m.live && it.id != 0) {
            auto text = m.look.texts.find(it.id);
            if (text != m.look.texts.end()) it.text = text->second;
        }
        switch (it.kind) {
        case DialogItemKind::Icon:
            if (ImTextureID tex = shell::iconTexture()) {
                ImGui::SetCursorScreenPos(at);
                ImGui::Image(tex, it.size);
            }
            break;
        case DialogItemKind::Text: drawText(it, at, false); break;
        case DialogItemKind::CentredText: drawText(it, at, true); break;
        case DialogItemKind::Edit:
            hasEdit = true;
            editHasKeyboard = drawEdit(m, it, at, onTop) || editHasKeyboard;
            break;
        case DialogItemKind::Button: drawButton(m, it, at, false); break;
        case DialogItemKind::DefaultButton: drawButton(m, it, at, true); break;
        case DialogItemKind::Link: drawLink(m, it, at); break;
        case DialogItemKind::Check: drawCheck(m, it, at, m.look.checks[it.id]); break;
        }
        if (m.live && it.id != 0 && it.id == m.look.focus) drawFocus(m, it, at);
    }
    ImGui::PopFont();
    if (scrolling) ImGui::EndChild();
    // The edit box keeps the keyboard, as the only place to type; it takes it back when a
    // message box over it has gone or a click went elsewhere.
    if (onTop && hasEdit && !ImGui::IsAnyItemActive() && !ImGui::IsMouseDown(0))
        m.wantEditFocus = true;
    if (!onTop) m.wantEditFocus = true;
    // A focus asked for in one frame is had in the next; three frames without it are a
    // click elsewhere or a box that will not take it.
    constexpr int framesToTakeKeyboard = 3;
    if (!onTop || editHasKeyboard) m.framesWithoutKeyboard = 0;
    else if (hasEdit) ++m.framesWithoutKeyboard;
    m.takesTyping = onTop && (!hasEdit || editHasKeyboard ||
                              m.framesWithoutKeyboard >= framesToTakeKeyboard);

    ImGui::PopStyleVar(4);
    if (level + 1 < stack().size()) drawModal(level + 1);
    ImGui::EndPopup();
}

}  // namespace

// How much wider and taller than the dialog units say the layout must be for every text to
// show whole in its box with this font: a label on one line must fit its width, a wrapped
// text its height. A font with the proportions the layout was made for needs neither.
Stretch textFit(const DialogTemplate& dialog, const shell::DialogFont& font) {
    ImFont* f = font.font;
    const float size = f->FontSize;
    std::vector<TextBox> boxes;
    for (const DialogItem& item : dialog.items) {
        if (item.kind != DialogItemKind::Text && item.kind != DialogItemKind::CentredText &&
            item.kind != DialogItemKind::Link && item.kind != DialogItemKind::Button &&
            item.kind != DialogItemKind::DefaultButton && item.kind != DialogItemKind::Check)
            continue;
        TextBox box;
        box.width = item.width * font.baseX / 4.0f;
        box.height = item.height * font.baseY / 8.0f;
        box.oneLine = item.text.find('\n') == std::string::npos && box.height < 2 * size;
        box.textWidth = f->CalcTextSizeA(size, FLT_MAX, 0, item.text.c_str()).x;
        const std::string text = item.text;
        box.heightAt = [f, size, text](float width) {
            return f->CalcTextSizeA(size, FLT_MAX, width, text.c_str()).y;
        };
        boxes.push_back(std::move(box));
    }
    return fitToText(boxes);
}

namespace {

// A dialog laid out from its template at the screen's scale, not yet running.
std::unique_ptr<Modal> modalOf(const DialogTemplate& dialog) {
    auto m = std::make_unique<Modal>();
    shell::DialogFont font = shell::dialogFont(dialog.font, dialog.pointSize);
    m->scale = shell::uiScale();
    // A window kept at its plain size on a dense screen may not hold a dialog twice as
    // large; that one is drawn at the plain size, all of it, rather than cut off.
    if (m->scale > 1) {
        const ImVec2 win = shell::windowSize();
        const float w = dialog.width * font.baseX / 4.0f + 2;
        const float h = dialog.height * font.baseY / 8.0f +
                        captionHeightOf(shell::menuFont(), m->scale) + shell::menuBarHeight();
        if (w > win.x || h > win.y) {
            font = shell::dialogFontAt(dialog.font, dialog.pointSize, 1);
            m->scale = 1;
        }
    }
    m->captionFont = captionFontAt(m->scale);
    const Stretch fit = textFit(dialog, font);
    auto px = [&](int x, int y) {
        return ImVec2(x * font.baseX * fit.x / 4.0f, y * font.baseY * fit.y / 8.0f);
    };
    m->caption = dialog.caption;
    m->closeBox = dialog.closeBox;
    m->font = font.font;
    m->client = px(dialog.width, dialog.height);
    const ImVec2 corner = px(dialog.x, dialog.y);
    m->corner = ImVec2(corner.x, corner.y + shell::menuBarHeight());
    for (const DialogItem& item : dialog.items) {
        m->items.push_back({item.kind, item.id, item.text, px(item.x, item.y),
                            px(item.width, item.height), item.upperCase, item.fitWidth,
                            item.padLetters, item.maxChars});
        if (item.kind == DialogItemKind::Edit) m->texts[item.id] = "";
        if (item.kind == DialogItemKind::Edit && !item.padLetters.empty() && m->padEdit < 0) {
            m->padEdit = item.id;
            m->pad = PadTyping(item.padLetters);
        }
    }
    placeModal(*m);
    return m;
}

}  // namespace

void runDialog(const DialogTemplate& dialog, const DialogProc& proc) {
    if (!shell::windowOpen()) return;
    auto m = modalOf(dialog);
    m->proc = proc;
    runModal(std::move(m));
}

void runLiveDialog(const DialogTemplate& dialog, const DialogLook& start,
                   const LiveDialogProc& proc) {
    if (!shell::windowOpen()) return;
    auto m = modalOf(dialog);
    m->live = true;
    m->liveProc = proc;
    m->look = start;
    runModal(std::move(m));
}

void messageBox(const std::string& text, const std::string& caption) {
    if (!shell::windowOpen()) {
        shell::startupMessageBox(text, caption);
        return;
    }
    auto m = std::make_unique<Modal>();
    ImFont* font = shell::menuFont();
    float size = font->FontSize;
    float margin = size * 2;
    ImVec2 textSize = font->CalcTextSizeA(size, 1e6f, size * 30, text.c_str());
    ImVec2 button(size * 6.5f, size * 1.9f);
    m->scale = shell::uiScale();
    m->captionFont = font;
    m->centred = true;
    m->footer = button.y + size * 1.4f;
    m->client = ImVec2(ImMax(textSize.x + 2 * margin, button.x + 2 * margin + size * 6),
                       textSize.y + 2 * margin + m->footer);
    m->caption = caption;
    m->font = font;
    m->items.push_back({DialogItemKind::Text, 0, text, ImVec2(margin, margin),
                        ImVec2(textSize.x + 1, textSize.y + 1), false, false, "", 0});
    m->items.push_back({DialogItemKind::DefaultButton, commandOk, "OK",
                        ImVec2(m->client.x - button.x - size,
                               m->client.y - m->footer + (m->footer - button.y) * 0.5f),
                        button, false, false, "", 0});
    m->proc = [](int command, const DialogTexts&) {
        return command == commandOk || command == commandCancel;
    };
    placeModal(*m);
    runModal(std::move(m));
}

namespace shell {

bool modalOpen() { return !stack().empty(); }

void placeModals() {
    for (auto& m : stack()) placeModal(*m);
}

bool modalTakesTyping() { return !stack().empty() && stack().back()->takesTyping; }

void drawModals() {
    if (staleLevel >= 0) {
        if (static_cast<int>(ImGui::GetCurrentContext()->OpenPopupStack.Size) > staleLevel)
            ImGui::ClosePopupToLevel(staleLevel, true);
        staleLevel = -1;
    }
    if (!stack().empty()) drawModal(0);
}

namespace {

// Hands a live dialog a key or button after the frame, in the order they came.
void queueLiveInput(Modal& top, const DialogInput& input) {
    top.liveInputs.push_back(input);
    queueModalCommand(top.serial, commandLiveInput);
}

}  // namespace

bool modalKeyDown(const SDL_Keysym& key, bool repeat) {
    if (stack().empty()) return false;
    Modal& top = *stack().back();
    if (top.live) {
        if (key.sym == SDLK_F4 && (key.mod & KMOD_ALT)) {
            queueModalCommand(top.serial, commandCancel);
            return true;
        }
        DialogInput input;
        input.scancode = key.scancode;
        input.code = virtualKey(key);
        input.keyName = platform::keyName(key.scancode);
        input.withAlt = (key.mod & KMOD_ALT) != 0;
        input.repeat = repeat;
        queueLiveInput(top, input);
        return true;
    }
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        queueModalCommand(top.serial, defaultCommand(top));
        return true;
    case SDLK_ESCAPE:
        queueModalCommand(top.serial, commandCancel);
        return true;
    case SDLK_F4:
        if (!(key.mod & KMOD_ALT)) return false;
        if (top.closeBox) queueModalCommand(top.serial, commandCancel);
        return true;
    default:
        return false;
    }
}

bool modalPadButton(int button, bool repeat) {
    if (stack().empty()) return false;
    Modal& top = *stack().back();
    if (top.live) {
        DialogInput input;
        input.padButton = button;
        input.repeat = repeat;
        queueLiveInput(top, input);
        return true;
    }
    if (top.padEdit < 0) return false;
    std::string& text = top.texts[top.padEdit];
    if (!top.padUsed) {
        // Whatever the keyboard typed before stays; the pad carries on after it.
        while (top.pad.place() < text.size()) top.pad.right(text);
        top.padUsed = true;
    }
    top.pad.clampTo(text);
    const std::string before = text;
    switch (button) {
    case pad::DpadUp: top.pad.up(text); break;
    case pad::DpadDown: top.pad.down(text); break;
    case pad::DpadLeft: top.pad.left(); break;
    case pad::DpadRight: top.pad.right(text); break;
    case pad::B: top.pad.erase(text); break;
    default: return false;
    }
    // A letter that would not fit the box, or one past its count, is not taken, as from the
    // keyboard.
    std::size_t maxChars = 0;
    for (const PlacedItem& it : top.items)
        if (it.id == top.padEdit && it.kind == DialogItemKind::Edit) maxChars = it.maxChars;
    const bool longer = text.size() > before.size();
    if (longer && ((top.padFit > 0 && top.font->CalcTextSizeA(top.font->FontSize, 1e6f, 0,
                                                             text.c_str()).x > top.padFit) ||
                   (maxChars > 0 && utf8Length(text) > maxChars)))
        text = before;
    top.padChanged = top.padChanged || text != before;
    return true;
}

void deliverModalCommand(int serial, int command) {
    if (stack().empty()) return;
    Modal& top = *stack().back();
    if (top.serial != serial || top.done) return;
    if (top.live) {
        DialogInput input;
        if (command == commandLiveInput) {
            if (top.liveInputs.empty()) return;
            input = top.liveInputs.front();
            top.liveInputs.pop_front();
        } else {
            input.command = command;
        }
        top.done = top.liveProc(input, top.look);
        invalidate();
        return;
    }
    top.done = top.proc(command, top.texts);
}

}  // namespace shell
}  // namespace platform
