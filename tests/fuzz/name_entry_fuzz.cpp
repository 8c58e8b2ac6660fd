// Fuzzes the name check and the name dialog. A name passes exactly when it is not empty and
// holds only letters and spaces; the dialog closes only with such a name and says why it
// refuses any other, whatever the bytes (invalid UTF-8, zeros, thousands of characters).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scores/name_entry.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/fake_platform.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    bool good = !name.empty();
    for (char c : name) good = good && fuzz::letterOrSpace(static_cast<unsigned char>(c));

    const char* problem = nameProblem(name);
    require((problem == nullptr) == good, "only letters and spaces pass");
    if (name.empty()) require(std::strcmp(problem, "Please Enter A Name!") == 0, "an empty name is asked for");
    else if (!good)
        require(std::strcmp(problem, "Name can only contain letters and spaces!") == 0,
                "other characters are named as the fault");

    // The player sends the text with OK, Escape or a command the dialog ignores; a good name
    // typed next ends it.
    fake::reset();
    fake::Recorder& rec = fake::recorder();
    rec.fallbackTexts = {{nameBoxId, "TESTER"}};
    const int command = size > 0 ? data[0] % 4 : 1;
    rec.script.push_back({{{nameBoxId, name}}, command});
    enteredName.clear();
    showNameEntry();
    const bool sent = command == 1 || command == 2;
    require(rec.abandonedDialogs == 0, "the dialog ends with a good name");
    if (sent && good) {
        require(enteredName == name && rec.messageBoxes.empty(), "a good name is taken as typed");
    } else {
        require(enteredName == "TESTER", "a refused name does not end the dialog");
        require(rec.messageBoxes.size() == (sent ? 1u : 0u), "each refusal says why, once");
        if (sent) require(rec.messageBoxes[0] == std::string("Oops!: ") + problem, "the refusal names its reason");
    }
    return 0;
}
