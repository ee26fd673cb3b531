#pragma once

#include "core/ByteSink.h"

#include <memory>
#include <string>
#include <string_view>

namespace tiefensang {

// A text file as every file of the tool is written: Windows-1252, one byte per character, CR LF after
// every line, no byte-order mark. Lines are given in UTF-8. The file is opened in binary mode, so no
// system adds or changes a line end. The bytes go to a sink: a file of the path given to Open or
// CreateNew, or any other sink given to Attach.
class LineFile {
public:
    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates the file, or empties it when it exists. False when it cannot be opened.
    bool Open(const std::string& utf8Path);
    // Creates the file only when nothing (no file, directory or link) is at the path yet.
    bool CreateNew(const std::string& utf8Path);
    // Writes into the sink from here on, as into a file just opened.
    void Attach(std::unique_ptr<ByteSink> sink);

    // A CR, an LF or a CR LF inside the line is written as CR LF, so that every line of the file
    // ends with CR LF. False once any write has failed; nothing more is written then.
    bool WriteLine(std::string_view utf8Line);

    // Bytes already in the file's form (Windows-1252, every line ending with CR LF), handed to the
    // sink at once after the lines before them. False once any write has failed.
    bool WriteBytes(std::string_view bytes);

    // Hands the lines written so far to the system. False when they did not all reach the file;
    // lines are buffered, so a full disk shows here, or at Close, rather than at the line itself.
    bool Flush();

    // Flushes and closes. False when anything written since Open failed to reach the file.
    bool Close();

    bool IsOpen() const { return m_sink != nullptr; }
    bool Failed() const { return m_failed; }

private:
    static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

    // Hands the lines gathered so far to the sink.
    void WriteBuffer();
    bool OpenAs(const std::string& utf8Path, SystemFile::Mode mode);
    void EndInnerLinesWithCrLf(std::size_t start);

    std::unique_ptr<ByteSink> m_sink;
    std::string m_buffer;
    bool m_failed = false;
    std::size_t m_linesWritten = 0;
};

} // namespace tiefensang
