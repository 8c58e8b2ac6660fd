// The command line: each option, their combinations, and the lines that must be refused.
#include "app/command_line.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Puts a program name in front so that the tests list only the options. The vector is a copy, so
// the caller's list stays as it was. No null pointer follows the last argument, so the parser has
// to stop by the count.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "spindrel");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, NoOptionsStartsTheGameAsBefore) {
    const CommandLine line = parse({});
    EXPECT_EQ(line.error, "");
    // An empty fullScreen means that neither window option was given, which differs from false,
    // the value set by --windowed.
    EXPECT_FALSE(line.help || line.version || line.noSound);
    EXPECT_EQ(line.dataDir, "");
    EXPECT_FALSE(line.fullScreen.has_value());
}

TEST(CommandLine, EachOptionSetsItsField) {
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_TRUE(parse({"--no-sound"}).noSound);
    EXPECT_EQ(parse({"--fullscreen"}).fullScreen, std::optional<bool>(true));
    EXPECT_EQ(parse({"--windowed"}).fullScreen, std::optional<bool>(false));
    // The later of the two window options wins, as with most programs.
    EXPECT_EQ(parse({"--windowed", "--fullscreen"}).fullScreen, std::optional<bool>(true));
    EXPECT_EQ(parse({"--data-dir", "/tmp/scores"}).dataDir, "/tmp/scores");
    EXPECT_EQ(parse({"--data-dir=rel/dir"}).dataDir, "rel/dir");
    // The "d" is taken as the value of --data-dir. Were it read as an argument of its own, it
    // would be refused like 'level3' below.
    const CommandLine both = parse({"--no-sound", "--data-dir", "d", "--windowed"});
    EXPECT_EQ(both.error, "");
    EXPECT_TRUE(both.noSound);
    EXPECT_EQ(both.dataDir, "d");
}

// What GNU programs take besides the plain forms: unique prefixes, --name=value and "--".
TEST(CommandLine, GnuFormsAreTaken) {
    EXPECT_EQ(parse({"--full"}).fullScreen, std::optional<bool>(true));
    EXPECT_EQ(parse({"--win"}).fullScreen, std::optional<bool>(false));
    EXPECT_TRUE(parse({"--vers"}).version);
    EXPECT_EQ(parse({"--data=scores"}).dataDir, "scores");
    EXPECT_EQ(parse({"--data", "scores"}).dataDir, "scores");
    // A folder's name may start with a dash when it is the option's value.
    EXPECT_EQ(parse({"--data-dir", "-odd"}).dataDir, "-odd");
    const CommandLine ended = parse({"--no-sound", "--"});
    EXPECT_EQ(ended.error, "");
    EXPECT_TRUE(ended.noSound);
    // Parsing again starts afresh: nothing of an earlier line is left over.
    parse({"-hx"});
    EXPECT_EQ(parse({"--windowed"}).error, "");
}

TEST(CommandLine, BadLinesGiveOneLineErrors) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--help", "--fast"}, "unknown option '--fast'"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--data-dir"}, "option '--data-dir' needs a folder"},
        {{"--data-dir="}, "option '--data-dir' needs a folder"},
        {{"--data-dirt"}, "unknown option '--data-dirt'"},
        {{"--no-sound=yes"}, "unknown option '--no-sound=yes'"},
        {{"--help=yes"}, "unknown option '--help=yes'"},
        // Short options in one word are read one by one; the unknown one is named alone.
        {{"-hx"}, "unknown option '-x'"},
        {{"--windowed", "-xh"}, "unknown option '-x'"},
        // After "--" everything is an argument, and the game takes none.
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--no-sound", "--", "level3"}, "unexpected argument 'level3'"},
        {{"-"}, "unexpected argument '-'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        EXPECT_EQ(line.error, c.error) << c.args.front();
        EXPECT_EQ(line.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = usageText();
    for (const char* option : {"--help", "--version", "--fullscreen", "--windowed", "--no-sound",
                               "--data-dir DIR"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(usage.rfind("Usage: spindrel", 0), 0u);
}

}  // namespace
