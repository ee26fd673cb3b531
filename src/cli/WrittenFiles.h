#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tiefensang {

// Tells which files a run wrote. The writers report problems only through prompts, and a message file
// in a missing directory is skipped without a word, so the command line looks at the files themselves:
// a file counts as written when it exists after the run and did not exist before it, or its time of
// last change moved.
class WrittenFiles {
public:
    // Remember how the file stands before the run.
    void Watch(const std::string& utf8Path);

    // True when the file was written since Watch. A path never watched counts as written when it exists.
    bool WasWritten(const std::string& utf8Path) const;

private:
    std::map<std::string, std::optional<std::filesystem::file_time_type>> m_before;
};

} // namespace tiefensang
