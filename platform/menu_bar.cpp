// The menu bar inside the window, drawn with Dear ImGui in the manner of a Windows menu:
// underlined mnemonics that work with Alt, key names right-aligned, check marks, greyed
// items, and disabled items that look normal but cannot be chosen. The open pop-up is ours
// to track, so the notice that a pop-up opens always comes before it is drawn, whether the
// mouse or the keyboard opened it. A chosen item is queued, not run inside the frame.
#include "platform/shell.h"

#include <map>

#include "imgui_internal.h"

namespace platform {

namespace {

// A menu text split into what is drawn: "&Pause\tP" is label "Pause", mnemonic 'P' at 0,
// key name "P". "&&" stands for a plain ampersand.
struct Caption {
    std::string label;
    std::string keyName;
    int mnemonicAt = -1;
    char mnemonic = 0;
};

Caption parseCaption(const std::string& text) {
    Caption c;
    std::string body = text;
    std::size_t tab = text.find('\t');
    if (tab != std::string::npos) {
        body = text.substr(0, tab);
        c.keyName = text.substr(tab + 1);
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '&' && i + 1 < body.size()) {
            ++i;
            if (body[i] != '&' && c.mnemonicAt < 0) {
                c.mnemonicAt = static_cast<int>(c.label.size());
                c.mnemonic = static_cast<char>(
                    (body[i] >= 'a' && body[i] <= 'z') ? body[i] - 'a' + 'A' : body[i]);
            }
        }
        c.label += body[i];
    }
    return c;
}

struct Item {
    int id;
    Caption caption;
};

struct Popup {
    Caption caption;
    std::vector<Item> items;
    ImVec2 titleMin, titleMax;   // screen rectangle of its title, where the pop-up hangs
};

struct MenuState {
    std::vector<Popup> popups;
    std::map<int, bool> checked;
    std::map<int, ItemState> states;
    int open = -1;            // the pop-up shown, ours to decide
    int shownByImGui = -1;    // the pop-up ImGui had open at the end of the last frame
    int highlight = -1;       // item under the keyboard or the pointer in the open pop-up
    bool barArmed = false;    // Alt or F10 gave the bar the keyboard
    int barHighlight = 0;
};

MenuState& menu() {
    static MenuState m;
    return m;
}

ItemState stateOf(int id) {
    auto it = menu().states.find(id);
    return it == menu().states.end() ? ItemState::Enabled : it->second;
}

bool isChecked(int id) {
    auto it = menu().checked.find(id);
    return it != menu().checked.end() && it->second;
}

void openPopup(int index) {
    MenuState& m = menu();
    if (index < 0 || index >= static_cast<int>(m.popups.size())) return;
    // The handler brings checks and greyed items up to date before anything is drawn.
    if (shell::handlers().onInitMenu) shell::handlers().onInitMenu();
    m.open = index;
    m.barArmed = true;   // Left and Right walk the bar while a pop-up is open
    m.barHighlight = index;
    m.highlight = -1;
}

void choose(const Item& item) {
    if (stateOf(item.id) != ItemState::Enabled) return;
    shell::queueCommand(item.id);
    shell::closeMenus();
}

std::string popupId(int index) { return "##menu" + std::to_string(index); }

// Label with its mnemonic underlined, drawn at pos.
void drawCaption(ImDrawList* dl, ImVec2 pos, const Caption& c, ImU32 colour) {
    ImFont* font = ImGui::GetFont();
    float size = ImGui::GetFontSize();
    pos = ImVec2(IM_FLOOR(pos.x), IM_FLOOR(pos.y));
    dl->AddText(font, size, pos, colour, c.label.c_str());
    if (c.mnemonicAt < 0) return;
    const char* text = c.label.c_str();
    float x0 = font->CalcTextSizeA(size, 1e6f, 0, text, text + c.mnemonicAt).x;
    float x1 = font->CalcTextSizeA(size, 1e6f, 0, text, text + c.mnemonicAt + 1).x;
    float y = IM_FLOOR(pos.y + font->Ascent) + 1.5f;
    dl->AddLine(ImVec2(pos.x + x0, y), ImVec2(pos.x + x1, y), colour, 1.0f);
}

void drawCheck(ImDrawList* dl, ImVec2 centre, float size, ImU32 colour) {
    float s = size * 0.5f;
    ImVec2 pts[3] = {ImVec2(centre.x - s * 0.6f, centre.y), ImVec2(centre.x - s * 0.15f, centre.y + s * 0.5f),
                     ImVec2(centre.x + s * 0.7f, centre.y - s * 0.55f)};
    dl->AddPolyline(pts, 3, colour, 0, 1.6f);
}

void drawPopupItems(Popup& popup) {
    MenuState& m = menu();
    ImGuiIO& io = ImGui::GetIO();
    float font = ImGui::GetFontSize();
    float rowHeight = font + 8.0f;
    float checkWidth = font * 2.0f;
    float labelWidth = 0, keyWidth = 0;
    for (const Item& it : popup.items) {
        labelWidth = ImMax(labelWidth, ImGui::CalcTextSize(it.caption.label.c_str()).x);
        keyWidth = ImMax(keyWidth, ImGui::CalcTextSize(it.caption.keyName.c_str()).x);
    }
    float gap = keyWidth > 0 ? font * 2.5f : 0;
    float width = checkWidth + labelWidth + gap + keyWidth + font * 1.5f;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImGui::Dummy(ImVec2(width, 2));
    for (int i = 0; i < static_cast<int>(popup.items.size()); ++i) {
        const Item& it = popup.items[i];
        ItemState state = stateOf(it.id);
        ImGui::PushID(i);
        ImVec2 pos = ImGui::GetCursorScreenPos();
        bool clicked = ImGui::Selectable("##item", m.highlight == i,
                                         ImGuiSelectableFlags_DontClosePopups,
                                         ImVec2(width, rowHeight));
        bool pointerMoved = io.MouseDelta.x != 0 || io.MouseDelta.y != 0;
        if (ImGui::IsItemHovered() && pointerMoved) m.highlight = i;
        if (clicked) choose(it);
        ImU32 colour = ImGui::GetColorU32(state == ItemState::Grayed ? ImGuiCol_TextDisabled
                                                                      : ImGuiCol_Text);
        float textY = pos.y + (rowHeight - font) * 0.5f;
        if (isChecked(it.id))
            drawCheck(dl, ImVec2(pos.x + checkWidth * 0.5f, pos.y + rowHeight * 0.5f), font,
                      colour);
        drawCaption(dl, ImVec2(pos.x + checkWidth, textY), it.caption, colour);
        if (!it.caption.keyName.empty()) {
            float w = ImGui::CalcTextSize(it.caption.keyName.c_str()).x;
            dl->AddText(ImVec2(pos.x + width - font * 1.5f - w, textY), colour,
                        it.caption.keyName.c_str());
        }
        ImGui::PopID();
    }
    ImGui::Dummy(ImVec2(width, 2));
}

void moveHighlight(int step) {
    MenuState& m = menu();
    int n = static_cast<int>(m.popups[m.open].items.size());
    if (n == 0) return;
    if (m.highlight < 0) m.highlight = step > 0 ? 0 : n - 1;
    else m.highlight = (m.highlight + step + n) % n;
}

int popupWithMnemonic(char c) {
    const MenuState& m = menu();
    for (int i = 0; i < static_cast<int>(m.popups.size()); ++i)
        if (m.popups[i].caption.mnemonic == c) return i;
    return -1;
}

}  // namespace

void checkMenuItem(int id, bool checked) { menu().checked[id] = checked; }

void setMenuItemState(int id, ItemState state) { menu().states[id] = state; }

namespace shell {

void setMenu(const Menu& bar) {
    MenuState& m = menu();
    m.popups.clear();
    for (const MenuPopup& p : bar) {
        Popup popup;
        popup.caption = parseCaption(p.text);
        for (const MenuItem& item : p.items) popup.items.push_back({item.id, parseCaption(item.text)});
        m.popups.push_back(popup);
    }
}

int menuBarHeight() {
    ImFont* font = menuFont();
    return static_cast<int>((font ? font->FontSize : 13.0f) + 6.0f + 0.5f);
}

void drawMenuBar(bool interactive) {
    MenuState& m = menu();
    ImGuiIO& io = ImGui::GetIO();
    float height = static_cast<float>(menuBarHeight());
    ImGui::PushFont(menuFont());
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, height));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetColorU32(ImGuiCol_MenuBarBg));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##menubar", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();

    // ImGui closes a pop-up by itself when the pointer presses outside it; follow it. A
    // pop-up we closed from the keyboard is closed on ImGui's side here.
    int closedByPress = -1;
    if (m.shownByImGui >= 0 && !ImGui::IsPopupOpen(popupId(m.shownByImGui).c_str())) {
        if (m.open == m.shownByImGui) {
            closedByPress = m.open;
            m.open = -1;
            m.barArmed = false;
        }
    } else if (m.shownByImGui >= 0 && m.open < 0) {
        ImGui::ClosePopupToLevel(0, false);
    }

    // The titles do their own hit test: ImGui would not report hovering while a pop-up is
    // open, and the pointer sliding along the bar must switch pop-ups.
    ImDrawList* dl = ImGui::GetWindowDrawList();
    float font = ImGui::GetFontSize();
    bool pointerMoved = io.MouseDelta.x != 0 || io.MouseDelta.y != 0;
    for (int i = 0; i < static_cast<int>(m.popups.size()); ++i) {
        Popup& p = m.popups[i];
        float w = ImGui::CalcTextSize(p.caption.label.c_str()).x + font * 0.9f;
        ImVec2 pos = ImGui::GetCursorScreenPos();
        ImVec2 end(pos.x + w, pos.y + height);
        ImGui::Dummy(ImVec2(w, height));
        ImGui::SameLine();
        p.titleMin = pos;
        p.titleMax = end;
        bool hovered = interactive && ImGui::IsMouseHoveringRect(pos, end, false);
        if (hovered) {
            if (ImGui::IsMouseClicked(0)) {
                if (closedByPress != i) openPopup(i);
                else m.barArmed = false;
            } else if (m.open >= 0 && m.open != i && pointerMoved) {
                openPopup(i);
            }
        }
        bool lit = m.open == i || (m.barArmed && m.open < 0 && m.barHighlight == i);
        if (lit)
            dl->AddRectFilled(pos, end, ImGui::GetColorU32(ImGuiCol_Header));
        else if (hovered)
            dl->AddRectFilled(pos, end, IM_COL32(229, 243, 255, 255));
        drawCaption(dl, ImVec2(pos.x + font * 0.45f, pos.y + (height - font) * 0.5f), p.caption,
                    ImGui::GetColorU32(ImGuiCol_Text));
    }

    if (m.open >= 0) {
        Popup& p = m.popups[m.open];
        std::string id = popupId(m.open);
        if (!ImGui::IsPopupOpen(id.c_str())) ImGui::OpenPopup(id.c_str());
        ImGui::SetNextWindowPos(ImVec2(p.titleMin.x, p.titleMax.y));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2, 2));
        if (ImGui::BeginPopup(id.c_str(), ImGuiWindowFlags_NoNav)) {
            drawPopupItems(p);
            ImGui::EndPopup();
        }
        ImGui::PopStyleVar();
    }
    m.shownByImGui = -1;
    for (int i = 0; i < static_cast<int>(m.popups.size()); ++i)
        if (ImGui::IsPopupOpen(popupId(i).c_str())) m.shownByImGui = i;

    ImGui::End();
    ImGui::PopFont();
}

bool menuHasKeyboard() { return menu().open >= 0 || menu().barArmed; }

void closeMenus() {
    MenuState& m = menu();
    m.open = -1;
    m.highlight = -1;
    m.barArmed = false;
}

void menuPressedBelowBar() {
    // A click in the scene takes the keyboard back from a bar that Alt had armed.
    if (menu().open < 0) menu().barArmed = false;
}

void menuToggleBar() {
    MenuState& m = menu();
    if (m.popups.empty()) return;
    if (menuHasKeyboard()) {
        closeMenus();
    } else {
        m.barArmed = true;
        m.barHighlight = 0;
    }
}

bool menuMnemonicKey(const SDL_Keysym& key) {
    int i = popupWithMnemonic(mnemonicChar(key));
    if (i < 0) return false;
    openPopup(i);
    return true;
}

bool menuKeyDown(const SDL_Keysym& key) {
    MenuState& m = menu();
    int n = static_cast<int>(m.popups.size());
    if (!menuHasKeyboard() || n == 0) return false;
    bool open = m.open >= 0;
    switch (key.sym) {
    case SDLK_ESCAPE:
        // As desktop menus do: one Escape closes the pop-up and hands the keys back.
        closeMenus();
        return true;
    case SDLK_LEFT:
    case SDLK_RIGHT: {
        int step = key.sym == SDLK_LEFT ? -1 : 1;
        int next = ((open ? m.open : m.barHighlight) + step + n) % n;
        if (open) openPopup(next);
        else m.barHighlight = next;
        return true;
    }
    case SDLK_UP:
    case SDLK_DOWN:
        if (open) moveHighlight(key.sym == SDLK_UP ? -1 : 1);
        else openPopup(m.barHighlight);
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        if (!open) openPopup(m.barHighlight);
        else if (m.highlight >= 0) choose(m.popups[m.open].items[m.highlight]);
        return true;
    default:
        break;
    }
    char c = mnemonicChar(key);
    if (c && open) {
        for (const Item& it : m.popups[m.open].items)
            if (it.caption.mnemonic == c) {
                choose(it);
                break;
            }
    } else if (c) {
        int i = popupWithMnemonic(c);
        if (i >= 0) openPopup(i);
    }
    return true;   // the menu keeps every key while it has the keyboard
}

}  // namespace shell
}  // namespace platform
