// A fresh, empty per-user data folder for each store test: XDG_DATA_HOME points into a new
// temporary folder for the test's lifetime, so no test sees another's record or the user's.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

class TempDataHome {
public:
    TempDataHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "spindrel-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        std::filesystem::create_directory(path());
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
        point(path());
    }
    ~TempDataHome() {
        if (saved_) setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;

    // Moves XDG_DATA_HOME somewhere else inside the temporary folder.
    void point(const std::string& dataHome) { setenv("XDG_DATA_HOME", dataHome.c_str(), 1); }

    const std::string& root() const { return root_; }
    std::string path() const { return root_ + "/data"; }
    std::string folder() const { return root_ + "/data/Quillon/Spindrel"; }
    std::string recordPath() const { return folder() + "/highscores"; }

private:
    std::string root_;
    std::optional<std::string> saved_;
};
