#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tiefensang {

// Tells which files a run wrote. The writers report problems only through prompts, and a message file
// in a missing directory is skipped without a word, so the command line looks at the files themselves.
// A file that did not exist before the run was written when it exists after it. A file that existed
// gets its time of last change set back by an hour before the run, so that a rewrite shows even where
// file times count only whole seconds; a file that the run did not rewrite gets its own time back.
class WrittenFiles {
public:
    WrittenFiles() = default;
    WrittenFiles(const WrittenFiles&) = delete;
    WrittenFiles& operator=(const WrittenFiles&) = delete;
    // Gives back their times to the files that were not rewritten.
    ~WrittenFiles();

    // Remember how the file stands before the run.
    void Watch(const std::string& utf8Path);

    // True when the file was written since Watch. A path never watched counts as written when it exists.
    bool WasWritten(const std::string& utf8Path) const;

private:
    struct Before {
        bool Existed = false;
        bool Marked = false;
        std::filesystem::file_time_type Original;
        std::filesystem::file_time_type Mark;
    };
    std::map<std::string, Before> m_before;
};

} // namespace tiefensang
