// The name dialog's rules: which names pass, and what OK and Escape do with an empty, a
// refused and a good name, answered by the fake platform's script.
#include "scores/name_entry.h"

#include <gtest/gtest.h>

#include "tests/support/fake_platform.h"

namespace {

const std::string emptyMessage = "Please Enter A Name!";
const std::string lettersMessage = "Name can only contain letters and spaces!";

TEST(NameProblem, LettersAndSpacesOnly) {
    struct Case {
        std::string name;
        const char* problem;
    } cases[] = {
        {"", emptyMessage.c_str()},
        {"ANN", nullptr},
        {"ann", nullptr},
        {"ANN LEE", nullptr},
        {"   ", nullptr},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", nullptr},
        {"JEAN-LUC", lettersMessage.c_str()},
        {"R2D2", lettersMessage.c_str()},
        {"ANN!", lettersMessage.c_str()},
        {"ANN\tLEE", lettersMessage.c_str()},
        {std::string("AN\0N", 4), lettersMessage.c_str()},
        {"JOS\xC3\x89", lettersMessage.c_str()},   // É in UTF-8
        {"\xC3", lettersMessage.c_str()},         // a lone lead byte
        {"@", lettersMessage.c_str()},            // just below A
        {"[", lettersMessage.c_str()},            // just above Z
        {"`", lettersMessage.c_str()},            // just below a
        {"{", lettersMessage.c_str()},            // just above z
    };
    for (const Case& c : cases) {
        const char* got = nameProblem(c.name);
        EXPECT_EQ(got ? std::string(got) : "(none)", c.problem ? c.problem : "(none)")
            << "name \"" << c.name << "\"";
    }
}

TEST(NameEntryDialog, ClosesOnlyWithAGoodName) {
    struct Step {
        int command;
        std::string text;
    };
    struct Case {
        const char* why;
        std::vector<Step> steps;          // the last one must close the dialog
        std::vector<std::string> messages;
        std::string name;
    } cases[] = {
        {"OK with a name", {{1, "ANN"}}, {}, "ANN"},
        {"Escape with a name closes as OK does", {{2, "ANN"}}, {}, "ANN"},
        {"Escape with an empty box", {{2, ""}, {1, "ANN"}}, {"Oops!: " + emptyMessage}, "ANN"},
        {"a digit, then two words", {{1, "R2D2"}, {1, "ANN LEE"}}, {"Oops!: " + lettersMessage},
         "ANN LEE"},
        {"only spaces", {{1, "  "}}, {}, "  "},
        {"other commands are not checks", {{nameBoxId, ""}, {3, "R2"}, {1, "BOB"}}, {}, "BOB"},
    };
    for (const Case& c : cases) {
        fake::reset();
        enteredName = "STALE";
        for (const Step& s : c.steps)
            fake::recorder().script.push_back({{{nameBoxId, s.text}}, s.command});
        showNameEntry();
        EXPECT_EQ(fake::recorder().dialogs, std::vector<std::string>{"HighScoreBox"}) << c.why;
        EXPECT_EQ(fake::recorder().abandonedDialogs, 0) << c.why;
        EXPECT_TRUE(fake::recorder().script.empty()) << c.why << ": closed too early";
        EXPECT_EQ(fake::recorder().messageBoxes, c.messages) << c.why;
        EXPECT_EQ(enteredName, c.name) << c.why;
    }
}

}  // namespace
