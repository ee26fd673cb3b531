#pragma once

#include "core/ByteSink.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Whole lines of the program's own ASCII, each ended by CR LF, checked when the program is compiled:
// a run of constant lines goes into a file at once.
class AsciiLines {
public:
    // Not explicit: a literal stands where one is taken.
    template <std::size_t N>
    consteval AsciiLines(const char (&text)[N]) : m_text(text, N - 1) {
        if (!m_text.ends_with("\r\n")) {
            throw "constant lines must end with CR LF";
        }
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            const auto c = static_cast<unsigned char>(m_text[i]);
            if (c >= 0x80 || (c == '\r' && m_text[i + 1] != '\n') ||
                (c == '\n' && (i == 0 || m_text[i - 1] != '\r'))) {
                throw "constant lines must be ASCII, with CR LF alone between them";
            }
            m_count += c == '\n' ? 1 : 0;
        }
    }
    constexpr std::string_view View() const { return m_text; }
    constexpr std::size_t Count() const { return m_count; }

private:
    std::string_view m_text;
    std::size_t m_count = 0;
};

// A text file as every file of the tool is written: Windows-1252, one byte per character, CR LF after
// every line, no byte-order mark. Lines are given in UTF-8. The file is opened in binary mode, so no
// system adds or changes a line end. The bytes go to a sink: a file of the path given to Open or
// CreateNew, or any other sink given to Attach. Every line is rendered straight into the file's one
// buffer, without a string of its own; a file kept in memory is rendered into the storage of the
// string that keeps it.
class LineFile {
public:
    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates the file, or empties it when it exists. False when it cannot be opened.
    bool Open(const std::string& utf8Path);
    // Creates the file only when nothing (no file, directory or link) is at the path yet.
    bool CreateNew(const std::string& utf8Path);
    // What the bytes of a sink's string are to the lines written into it: they stay in front of
    // them, or they are only room, written over from the string's start (a batch renders each mission
    // into the strings of the one before, and zeroing their room first cost an eighth of the
    // rendering).
    enum class LentBytes { StayInFront, AreRoom };
    // Writes into the sink from here on, as into a file just opened.
    void Attach(std::unique_ptr<ByteSink> sink, LentBytes lent = LentBytes::StayInFront);

    // A CR, an LF or a CR LF inside the line is written as CR LF, so that every line of the file
    // ends with CR LF. False once any write has failed; nothing more is written then.
    bool WriteLine(std::string_view utf8Line);

    // A line built of pieces and ended by EndLine, written as WriteLine writes the line they make.
    // AppendText takes a text in UTF-8 (anything a mission holds); AppendAscii takes the program's
    // own ASCII without a line break (a key, a constant, a number), whose bytes are the file's
    // bytes as they stand, so that only the texts go through the encoding. Two texts must not stand
    // side by side: a character cut between them would count as two broken ones.
    void AppendText(std::string_view utf8) {
        if (!Writable()) {
            return;
        }
        if (IsPlainLineText(utf8)) {
            Put(utf8);
        } else {
            PutEncoded(utf8);
        }
    }
    void AppendAscii(std::string_view ascii) {
        if (Writable()) {
            Put(ascii);
        }
    }
    // False once any write has failed.
    bool EndLine() {
        if (!Writable()) {
            return false;
        }
        if (m_lineHasBreak) {
            EndInnerLinesWithCrLf();
        }
        Put("\r\n");
        return LineEnded();
    }

    // Constant lines, as WriteAsciiLine writes each of them. False once any write has failed.
    bool WriteAsciiLines(const AsciiLines& lines) {
        if (!Writable()) {
            return false;
        }
        // The first two lines of a file are handed on as they end, and a line begun in pieces with a
        // text that holds a line break is set right at its end: those go line by line.
        if (m_linesWritten < 2 || m_lineHasBreak) {
            return WriteAsciiLinesOneByOne(lines.View());
        }
        AppendAscii(lines.View());
        m_linesWritten += lines.Count() - 1;
        return LineEnded();
    }

    // A line of the program's own ASCII.
    bool WriteAsciiLine(std::string_view ascii) {
        AppendAscii(ascii);
        return EndLine();
    }
    // A key line: the key (the program's own ASCII), " = ", the value (a text in UTF-8).
    bool WriteKey(std::string_view asciiKey, std::string_view utf8Value) {
        // The line that every file holds by the thousand, with a plain value, made room for once.
        if (!m_lineHasBreak && Writable() && IsPlainLineText(utf8Value)) [[likely]] {
            const std::size_t size = asciiKey.size() + utf8Value.size() + 5;
            if (static_cast<std::size_t>(m_limit - m_end) < size) [[unlikely]] {
                Grow(size);
            }
            char* to = CopySmall(m_end, asciiKey.data(), asciiKey.size());
            to = std::copy_n(" = ", 3, to);
            to = CopySmall(to, utf8Value.data(), utf8Value.size());
            m_end = std::copy_n("\r\n", 2, to);
            return LineEnded();
        }
        AppendAscii(asciiKey);
        AppendAscii(" = ");
        AppendText(utf8Value);
        return EndLine();
    }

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

    // True when every byte is printable ASCII (a blank to a tilde, or DEL): the text's bytes are then
    // the file's bytes. Eight bytes at a time, as most texts of a mission are plain and short and a
    // file holds thousands of them; the bytes at the end are looked at in words that overlap. A text
    // with any other byte (above ASCII, a line break, a tab) takes the encoding's way, which keeps
    // every ASCII byte as it is.
    static bool IsPlainLineText(std::string_view text) {
        const char* const data = text.data();
        const std::size_t size = text.size();
        if (size >= 8) {
            std::uint64_t special = 0;
            for (std::size_t i = 0; i + 8 < size; i += 8) {
                special |= NotPrintable(Load<std::uint64_t>(data + i));
            }
            return (special | NotPrintable(Load<std::uint64_t>(data + size - 8))) == 0;
        }
        if (size >= 4) {
            return NotPrintable(Load<std::uint32_t>(data) |
                                std::uint64_t{Load<std::uint32_t>(data + size - 4)} << 32) == 0;
        }
        const auto printable = [](char c) { return static_cast<unsigned char>(c - ' ') < 0x60; };
        return size == 0 || (printable(data[0]) && printable(data[size / 2]) && printable(data[size - 1]));
    }
    // Nonzero when one of eight bytes is below a blank or above ASCII. Taking a blank from each byte
    // borrows from the byte above only when it is below a blank, and the first such byte shows its
    // high bit: so the word has a high bit left exactly when one of its bytes is either.
    static std::uint64_t NotPrintable(std::uint64_t word) {
        constexpr std::uint64_t kBlanks = 0x2020202020202020;
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        return ((word - kBlanks) | word) & kHighBits;
    }
    template <typename Word>
    static Word Load(const char* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    // True when a line may take more pieces; false (and the file failed) once it may not.
    bool Writable() {
        if (m_failed || !m_sink) [[unlikely]] {
            m_failed = true;
            return false;
        }
        return true;
    }
    std::size_t Used() const { return static_cast<std::size_t>(m_end - m_begin); }
    void Put(std::string_view bytes) {
        if (static_cast<std::size_t>(m_limit - m_end) < bytes.size()) [[unlikely]] {
            Grow(bytes.size());
        }
        PutInRoom(bytes);
    }
    // The bytes after the used ones, where the room for them has been made. The end is read once:
    // a byte stored through it might, for all the compiler knows, change the end itself.
    void PutInRoom(std::string_view bytes) {
        char* const to = m_end;
        m_end = CopySmall(to, bytes.data(), bytes.size());
    }
    // Most pieces are a few bytes: two words that overlap, without a call.
    static char* CopySmall(char* to, const char* from, std::size_t size) {
        if (size >= 8 && size <= 16) {
            const auto head = Load<std::uint64_t>(from);
            const auto tail = Load<std::uint64_t>(from + size - 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + size - 8, &tail, 8);
        } else if (size >= 4 && size < 8) {
            const auto head = Load<std::uint32_t>(from);
            const auto tail = Load<std::uint32_t>(from + size - 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + size - 4, &tail, 4);
        } else if (size > 0 && size < 4) {
            const char first = from[0];
            const char middle = from[size / 2];
            const char last = from[size - 1];
            to[0] = first;
            to[size / 2] = middle;
            to[size - 1] = last;
        } else if (size > 16) {
            std::memcpy(to, from, size);
        }
        return to + size;
    }
    // After the CR LF of a line: the first lines and every full block go to the sink.
    bool LineEnded() {
        ++m_linesWritten;
        if (m_linesWritten <= 2 || (m_destination == nullptr && Used() >= kBlockSize)) {
            AfterLine();
        }
        m_lineStart = Used();
        return !m_failed;
    }
    // Room for at least more bytes after the used ones, which stay.
    void Grow(std::size_t more);
    void PutEncoded(std::string_view utf8);
    // Hands the first lines and every full block to the sink.
    void AfterLine();
    // Hands the lines gathered so far to the sink.
    void WriteBuffer();
    bool OpenAs(const std::string& utf8Path, SystemFile::Mode mode);
    void Detach();
    void EndInnerLinesWithCrLf();
    bool WriteAsciiLinesOneByOne(std::string_view lines);

    std::unique_ptr<ByteSink> m_sink;
    // The lines are rendered into m_buffer, whose whole size is room: the bytes so far are
    // [m_begin, m_end), the room ends at m_limit. A sink that keeps its bytes in a string lends that
    // string's storage as the buffer, and gets it back, without a copy, at Close; a file that is
    // dropped before it is closed leaves that string as it was.
    std::string m_buffer;
    std::string* m_destination = nullptr;
    char* m_begin = nullptr;
    char* m_end = nullptr;
    char* m_limit = nullptr;
    // Where the line being built starts, and whether a text of it holds a line break.
    std::size_t m_lineStart = 0;
    bool m_lineHasBreak = false;
    bool m_failed = false;
    std::size_t m_linesWritten = 0;
};

} // namespace tiefensang
