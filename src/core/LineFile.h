#pragma once

#include "core/ByteSink.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tiefensang {

// A literal of the program's own text: ASCII without a line break, checked when the program is
// compiled, so that a writer can put its bytes into a file as they stand.
class AsciiLiteral {
public:
    // Not explicit: a literal stands where one is taken.
    template <std::size_t N>
    consteval AsciiLiteral(const char (&text)[N]) : m_text(text, N - 1) {
        for (const char c : m_text) {
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') {
                throw "a literal written as it stands must be ASCII without a line break";
            }
        }
    }
    constexpr std::string_view View() const { return m_text; }

private:
    std::string_view m_text;
};

// A text file as every file of the tool is written: Windows-1252, one byte per character, CR LF after
// every line, no byte-order mark. Lines are given in UTF-8. The file is opened in binary mode, so no
// system adds or changes a line end. The bytes go to a sink: a file of the path given to Open or
// CreateNew, or any other sink given to Attach. A line is rendered straight into the file's one
// buffer, or into the string of a sink that keeps the file in memory, without a string of its own.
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

    // A line built of pieces and ended by EndLine, written as WriteLine writes the line they make.
    // AppendText takes a text in UTF-8 (anything a mission holds); AppendAscii takes the program's
    // own ASCII without a line break (a key, a constant, a number), whose bytes are the file's
    // bytes as they stand, so that only the texts go through the encoding. Two texts must not stand
    // side by side: a character cut between them would count as two broken ones.
    void AppendText(std::string_view utf8);
    void AppendAscii(std::string_view ascii);
    // False once any write has failed.
    bool EndLine();

    // A line of the program's own ASCII.
    bool WriteAsciiLine(std::string_view ascii);
    // A key line: the key (the program's own ASCII), " = ", the value (a text in UTF-8).
    bool WriteKey(std::string_view asciiKey, std::string_view utf8Value);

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
    // True when a line may take more pieces; false (and the file failed) once it may not.
    bool Writable();
    void EndInnerLinesWithCrLf(std::size_t start);

    std::unique_ptr<ByteSink> m_sink;
    // Where the lines are rendered: m_buffer, or the sink's own string, which then needs no hand-over.
    std::string* m_out = &m_buffer;
    std::string m_buffer;
    // Where the line being built starts in m_out, and whether a text of it holds a line break.
    std::size_t m_lineStart = 0;
    bool m_lineHasBreak = false;
    bool m_failed = false;
    std::size_t m_linesWritten = 0;
};

} // namespace tiefensang
