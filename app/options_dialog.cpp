// The options dialog: its layout in dialog units, what each key, button and click does in it,
// and the settings it hands back.
#include "app/options_dialog.h"

#include <algorithm>

#include "app/controller.h"
#include "platform/dialog_template_builder.h"
#include "platform/keys.h"
#include "platform/pad_buttons.h"

namespace {

// Row i starts at 19 + 13 * i, so the thirteenth and last action sits at 175 and ends at 186, just
// above the message line at 196. A fourteenth row would start at 188 and run into that line, so a
// longer table needs a new layout.
constexpr int rowPitch = 13;
constexpr int firstRow = 19;
constexpr int keyTab = 0x09, enter = 0x0D, escape = 0x1B;

int actionCount() { return static_cast<int>(playActions().size()); }

}  // namespace

// All edits go to draft_, a copy; the caller's settings stay as they are until the draft is read
// back after OK.
OptionsDialog::OptionsDialog(const Settings& now, std::string (*nameOf)(int scancode))
    : draft_(now), nameOf_(nameOf), focus_(options::keyButton) {}

platform::DialogTemplate OptionsDialog::layout() {
    platform::DialogTemplateBuilder box("OptionsBox", "Options", "Microsoft Sans Serif", 10);
    box.place(10, 6, 330, 236);
    box.text("Action", 7, 7, 70, 9);
    box.text("Key", 82, 7, 46, 9);
    box.text("Pad", 133, 7, 46, 9);
    for (int i = 0; i < actionCount(); ++i) {
        const ActionKeys& a = playActions()[i];
        const int y = firstRow + i * rowPitch;
        box.text(a.name, 7, y + 2, 72, 9);
        // An action's index in playActions() is added to the base id here, and activate()
        // subtracts it again, so the order of the table ties each button to its action. The labels
        // start empty because look() supplies them. Pause, with no pad member, gets a key button
        // alone, and Start a pad button alone.
        if (a.key) box.button(options::keyButton + i, "", 80, y, 49, 11);
        if (a.padButton) box.button(options::padButton + i, "", 131, y, 49, 11);
    }
    box.text("Volume", 192, firstRow + 2, 50, 9);
    box.button(options::volumeDown, "-", 248, firstRow, 14, 11);
    box.button(options::volumeValue, "", 264, firstRow, 38, 11);
    box.button(options::volumeUp, "+", 304, firstRow, 14, 11);
    const int levelRow = firstRow + 16;
    box.text("Start at level", 192, levelRow + 2, 56, 9);
    box.button(options::levelDown, "-", 248, levelRow, 14, 11);
    box.button(options::levelValue, "", 264, levelRow, 38, 11);
    box.button(options::levelUp, "+", 304, levelRow, 14, 11);
    box.text("A game started above level 1 is practice: its score does not enter the "
             "high-score table.",
             192, levelRow + 15, 128, 27);
    box.check(options::pauseWhenAway, "Pause when away", 192, 96, 128, 11);
    box.check(options::symbols, "Symbols", 192, 110, 128, 11);
    box.check(options::fullScreen, "Full screen", 192, 124, 128, 11);
    box.text("To change a key or pad button, choose it, then press the new one. "
             "Escape keeps the old.",
             192, 146, 128, 36);
    box.text(options::message, "", 7, 196, 316, 9);
    box.button(options::defaults, "Defaults", 7, 214, 54, 15);
    box.defaultButton(options::ok, "OK", 213, 214, 54, 15);
    box.button(options::cancel, "Cancel", 269, 214, 54, 15);
    return box.dialog();
}

// Needs an action with a key member; callers check a.key or come from a key button, which exists
// only for such an action.
std::string OptionsDialog::keyText(const ActionKeys& a) const {
    // At its default the key answers by its code, so it is named so, whatever the layout.
    if (draft_.*a.key == Settings{}.*a.key) return a.defaultName;
    const std::string name = nameOf_(draft_.*a.key);
    return name.empty() ? "?" : name;
}

// Builds the whole appearance afresh from the draft, the capture state, the message and the focus,
// so handle() need only change those and never touches a control itself.
platform::DialogLook OptionsDialog::look() const {
    platform::DialogLook look;
    for (int i = 0; i < actionCount(); ++i) {
        const ActionKeys& a = playActions()[i];
        // capturing_ keeps its last index after a capture ends, so the row alone is not enough:
        // capture_ must also say that a key or a button is awaited.
        const bool here = i == capturing_;
        if (a.key)
            look.texts[options::keyButton + i] =
                here && capture_ == Capture::Key ? "Press a key" : keyText(a);
        if (a.padButton)
            look.texts[options::padButton + i] =
                here && capture_ == Capture::Pad ? "Press a button" : padButtonName(draft_.*a.padButton);
    }
    look.texts[options::volumeValue] = std::to_string(draft_.volume) + " %";
    look.texts[options::levelValue] = std::to_string(draft_.startLevel);
    look.texts[options::message] = message_;
    look.checks[options::pauseWhenAway] = draft_.pauseWhenAway;
    look.checks[options::symbols] = draft_.symbols;
    look.checks[options::fullScreen] = draft_.fullScreen;
    look.focus = focus_;
    return look;
}

// The order runs down the key column, then the pad column, then the right-hand side and the bottom
// buttons. The - and + buttons are left out, as Left and Right on the value between them do the
// same.
std::vector<int> OptionsDialog::focusOrder() const {
    std::vector<int> order;
    for (int i = 0; i < actionCount(); ++i)
        if (playActions()[i].key) order.push_back(options::keyButton + i);
    for (int i = 0; i < actionCount(); ++i)
        if (playActions()[i].padButton) order.push_back(options::padButton + i);
    for (int id : {options::volumeValue, options::levelValue, options::pauseWhenAway,
                   options::symbols, options::fullScreen, options::defaults, options::ok,
                   options::cancel})
        order.push_back(id);
    return order;
}

void OptionsDialog::move(int by) {
    const std::vector<int> order = focusOrder();
    const auto at = std::find(order.begin(), order.end(), focus_);
    const int n = static_cast<int>(order.size());
    // A focus that is not in the order counts as the first entry.
    const int i = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    // The remainder of a negative number is negative in C++, hence the added n. With 29 entries,
    // going back from 0 gives -1, then 28, which is Cancel; going on from 28 gives 0.
    focus_ = order[((i + by) % n + n) % n];
}

void OptionsDialog::sideways(int by) {
    // This yields the table row only while the key and pad ids each start at a multiple of 100 and
    // the actions number no more than 100.
    const int row = focus_ % 100;
    if (focus_ >= options::keyButton && focus_ < options::padButton + actionCount() &&
        row < actionCount()) {
        // Between an action's key and its pad button, where it has both.
        const ActionKeys& a = playActions()[row];
        const bool onKey = focus_ < options::padButton;
        // With just two columns the direction does not matter: Left and Right both go to the other
        // one. On Pause, which has no pad button, the focus stays put.
        if (onKey && a.padButton) focus_ = options::padButton + row;
        else if (!onKey && a.key) focus_ = options::keyButton + row;
        return;
    }
    if (focus_ == options::volumeValue || focus_ == options::levelValue) {
        step(focus_, by);
        return;
    }
    if (focus_ == options::defaults || focus_ == options::ok || focus_ == options::cancel) {
        const int row[] = {options::defaults, options::ok, options::cancel};
        const int i = static_cast<int>(std::find(row, row + 3, focus_) - row);
        // Unlike move(), this stops at the ends: Left on Defaults gives -1, held to 0, and Right
        // on Cancel gives 3, held to 2.
        focus_ = row[std::clamp(i + by, 0, 2)];
    }
}

// Any id but volumeValue is taken as the start level. Both names must be in the settings table,
// since the entry found is used at once. The size of a step comes from the entry, and no limit is
// applied here.
void OptionsDialog::step(int id, int by) {
    const char* key = id == options::volumeValue ? "volume" : "start_level";
    const SettingEntry* entry = findSetting(key);
    entry->set(draft_, entry->value(draft_) + by * entry->step);
}

void OptionsDialog::activate(int id) {
    // Clears an old refusal or prompt first; the capture branches then write their own.
    message_.clear();
    if (id >= options::keyButton && id < options::keyButton + actionCount()) {
        capture_ = Capture::Key;
        capturing_ = id - options::keyButton;
        message_ = std::string("Press the key for ") + playActions()[capturing_].name +
                   ", or Escape to keep " + keyText(playActions()[capturing_]) + ".";
    } else if (id >= options::padButton && id < options::padButton + actionCount()) {
        capture_ = Capture::Pad;
        capturing_ = id - options::padButton;
        message_ = std::string("Press the pad button for ") + playActions()[capturing_].name +
                   ", or Escape to keep " +
                   padButtonName(draft_.*playActions()[capturing_].padButton) + ".";
    } else if (id == options::volumeDown || id == options::volumeUp) {
        step(options::volumeValue, id == options::volumeUp ? 1 : -1);
    } else if (id == options::levelDown || id == options::levelUp) {
        step(options::levelValue, id == options::levelUp ? 1 : -1);
    } else if (id == options::pauseWhenAway) {
        draft_.pauseWhenAway = !draft_.pauseWhenAway;
    } else if (id == options::symbols) {
        draft_.symbols = !draft_.symbols;
    } else if (id == options::fullScreen) {
        draft_.fullScreen = !draft_.fullScreen;
    } else if (id == options::defaults) {
        // What the dialog shows goes back to the table's defaults; the rest stays.
        const Settings plain;
        // Only the draft is reset, so Cancel still brings back everything the player had.
        for (const ActionKeys& a : playActions()) {
            if (a.key) draft_.*a.key = plain.*a.key;
            if (a.padButton) draft_.*a.padButton = plain.*a.padButton;
        }
        draft_.volume = plain.volume;
        draft_.startLevel = plain.startLevel;
        draft_.pauseWhenAway = plain.pauseWhenAway;
        draft_.symbols = plain.symbols;
        draft_.fullScreen = plain.fullScreen;
    }
}

void OptionsDialog::takeKey(const platform::DialogInput& in) {
    const ActionKeys& a = playActions()[capturing_];
    // Judged against the draft, not the settings in force: once Left has been moved to another key
    // in this dialog, its old arrow key is free for another action.
    const std::string refusal =
        keyRefusal(draft_, a.action, {in.scancode, in.code, in.keyName, in.withAlt});
    if (!refusal.empty()) {
        // capture_ is left as it is, so the next press is tried for the same action.
        message_ = refusal + " Press another key, or Escape.";
        return;
    }
    // Giving an action the place of its own default puts it back at the default, and keyText()
    // shows the default's name again.
    draft_.*a.key = in.scancode;
    capture_ = Capture::None;
    message_.clear();
}

void OptionsDialog::takePad(int button) {
    const ActionKeys& a = playActions()[capturing_];
    // A default's second button, such as B for Flip, is not refused for being that: padRefusal()
    // looks only at the button each action holds as its own.
    const std::string refusal = padRefusal(draft_, a.action, button);
    if (!refusal.empty()) {
        message_ = refusal + " Press another button, or Escape.";
        return;
    }
    draft_.*a.padButton = button;
    capture_ = Capture::None;
    message_.clear();
}

OptionsDialog::Outcome OptionsDialog::handle(const platform::DialogInput& in) {
    // OK and Cancel come before the capture check, so clicking them closes the dialog even while a
    // key or button is awaited.
    if (in.command == options::ok) return Outcome::Ok;
    if (in.command == options::cancel) return Outcome::Cancel;
    if (in.command != 0) {
        // A click elsewhere drops a capture under way and keeps the old key; activate() may then
        // start a new one.
        capture_ = Capture::None;
        // The - and + ids are not in focusOrder(), so taking the focus there would make the next
        // move() count from the first entry.
        if (in.command != options::volumeDown && in.command != options::volumeUp &&
            in.command != options::levelDown && in.command != options::levelUp)
            focus_ = in.command;
        activate(in.command);
        return Outcome::Open;
    }
    // A held key or button repeats only the moves and the steps, never a capture.
    if (capture_ != Capture::None) {
        // Escape keeps the old key or button, and so does B while a key is awaited; while a
        // button is, B is one to give.
        const bool keep = in.scancode == scan::Escape ||
                          (capture_ == Capture::Key && in.padButton == pad::B);
        if (keep) {
            capture_ = Capture::None;
            message_.clear();
        } else if (!in.repeat && capture_ == Capture::Key && in.scancode != 0) {
            takeKey(in);
        } else if (!in.repeat && capture_ == Capture::Pad && in.padButton != 0) {
            takePad(in.padButton);
        }
        // Whatever came in, a capture swallows it. Arrows, Enter and Space can thus be offered as
        // keys without moving the focus or pressing a button, and a key pressed while a pad button
        // is awaited does nothing.
        return Outcome::Open;
    }
    const int code = in.code;
    const int button = in.padButton;
    if (code == escape || button == pad::B) return Outcome::Cancel;
    if (button == pad::Start) return Outcome::Ok;
    // Repeats are shut out here, or holding Enter on a check box would flip it back and forth.
    if ((code == enter || code == vk::Space || button == pad::A) && !in.repeat) {
        if (focus_ == options::ok) return Outcome::Ok;
        if (focus_ == options::cancel) return Outcome::Cancel;
        // A value has nothing to press; it changes with Left and Right or by a click on - or +.
        if (focus_ == options::volumeValue || focus_ == options::levelValue) return Outcome::Open;
        activate(focus_);
    } else if (code == vk::Down || code == keyTab || button == pad::DpadDown) {
        move(1);
    } else if (code == vk::Up || button == pad::DpadUp) {
        move(-1);
    } else if (code == vk::Left || button == pad::DpadLeft) {
        // Repeats do count here, so holding Left on the volume keeps lowering it.
        sideways(-1);
    } else if (code == vk::Right || button == pad::DpadRight) {
        sideways(1);
    }
    return Outcome::Open;
}

void showOptionsBox(Controller& controller) {
    OptionsDialog dialog(theSettings, platform::keyName);
    OptionsDialog::Outcome outcome = OptionsDialog::Outcome::Open;
    // The call must last until the dialog closes: the handler refers to locals of this function,
    // and outcome is read straight after.
    platform::runLiveDialog(OptionsDialog::layout(), dialog.look(),
                            [&](const platform::DialogInput& input, platform::DialogLook& look) {
                                outcome = dialog.handle(input);
                                look = dialog.look();
                                return outcome != OptionsDialog::Outcome::Open;
                            });
    // outcome starts as Open, so a dialog that ends without an OK, for whatever reason, changes
    // nothing.
    if (outcome != OptionsDialog::Outcome::Ok) return;
    Settings next = dialog.draft();
    // The window may refuse the whole screen; the setting follows what it did.
    if (next.fullScreen != platform::fullScreen()) platform::setFullScreen(next.fullScreen);
    next.fullScreen = platform::fullScreen();
    // The whole draft is handed over, including settings the dialog does not show, which hold the
    // values they had when it opened.
    controller.changeSettings(next);
}
