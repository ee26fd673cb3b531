#include "core/LineFile.h"

#include "core/GamePaths.h"
#include "core/Windows1252.h"

#include <algorithm>

namespace tiefensang {

namespace {

// True when a CR or an LF of the bytes is not part of a CR LF pair.
bool HasLoneLineBreak(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 == bytes.size() || bytes[i + 1] != '\n') {
                return true;
            }
            ++i;
        } else if (bytes[i] == '\n') {
            return true;
        }
    }
    return false;
}

} // namespace

bool LineFile::Open(const std::string& utf8Path) {
    return OpenAs(utf8Path, SystemFile::Mode::CreateOrTruncate);
}

bool LineFile::CreateNew(const std::string& utf8Path) {
    return OpenAs(utf8Path, SystemFile::Mode::CreateNew);
}

// A file still open when another is opened goes without the lines it has not handed over, as when
// its writer is dropped.
bool LineFile::OpenAs(const std::string& utf8Path, SystemFile::Mode mode) {
    m_sink.reset();
    Detach();
    auto file = std::make_unique<FileSink>();
    if (!file->Open(PathFromUtf8(utf8Path), mode)) {
        return false;
    }
    Attach(std::move(file));
    return true;
}

void LineFile::Detach() {
    m_destination = nullptr;
    m_buffer.clear();
    m_begin = m_end = m_limit = m_buffer.data();
    m_lineStart = 0;
}

void LineFile::Attach(std::unique_ptr<ByteSink> sink, LentBytes lent) {
    m_sink = std::move(sink);
    Detach();
    m_destination = m_sink ? m_sink->Destination() : nullptr;
    if (m_destination != nullptr) {
        m_buffer.swap(*m_destination);
    }
    m_begin = m_buffer.data();
    m_end = m_limit = m_begin + m_buffer.size();
    if (m_destination != nullptr && lent == LentBytes::AreRoom) {
        m_end = m_begin;
    }
    m_lineStart = Used();
    m_lineHasBreak = false;
    m_failed = false;
    m_linesWritten = 0;
}

// A string zeroes the room it opens, so room is opened as the lines need it, a step at a time; the
// string's bytes beyond the used ones are room already. Its memory doubles when it is full, taking
// the used bytes alone along.
void LineFile::Grow(std::size_t more) {
    constexpr std::size_t kStep = std::size_t{16} * 1024;
    const std::size_t used = Used();
    if (used + more > m_buffer.capacity()) {
        m_buffer.resize(used);
        m_buffer.reserve(std::max({used + more, 2 * m_buffer.capacity(), std::size_t{256}}));
    }
    m_buffer.resize(std::min(m_buffer.capacity(), std::max(used + more, m_buffer.size() + kStep)));
    m_begin = m_buffer.data();
    m_end = m_begin + used;
    m_limit = m_begin + m_buffer.size();
}

void LineFile::PutEncoded(std::string_view utf8) {
    if (static_cast<std::size_t>(m_limit - m_end) < utf8.size()) {
        Grow(utf8.size());
    }
    m_end = EncodeUtf8AsWindows1252(utf8, m_end);
    m_lineHasBreak = m_lineHasBreak || utf8.find_first_of("\r\n") != std::string_view::npos;
}

void LineFile::AfterLine() {
    // The first line goes to the file at once, so that a file that takes no byte at all (a full
    // disk) stops its writer before it goes on to other files. After that the lines go in blocks:
    // a system call per line would cost twenty times the time of the plain write. A disk that
    // fills later shows at the block that did not fit, at the latest when the file is closed.
    if (m_linesWritten == 1 || Used() >= kBlockSize) {
        WriteBuffer();
    }
    // A file of more than one line (a message file has one) gets a block's room at once, so that
    // it is gathered without growing line by line.
    if (m_linesWritten == 2 && static_cast<std::size_t>(m_limit - m_end) < kBlockSize) {
        Grow(kBlockSize + 1024);
    }
}

bool LineFile::WriteLine(std::string_view utf8Line) {
    AppendText(utf8Line);
    return EndLine();
}

bool LineFile::WriteAsciiLinesOneByOne(std::string_view lines) {
    bool written = true;
    while (!lines.empty()) {
        const std::size_t end = lines.find("\r\n");
        written = WriteAsciiLine(lines.substr(0, end));
        lines.remove_prefix(end + 2);
    }
    return written;
}

bool LineFile::WriteBytes(std::string_view bytes) {
    if (!Flush()) {
        return false;
    }
    if (m_destination != nullptr) {
        Put(bytes);
    } else if (!m_sink->Write(bytes.data(), bytes.size())) {
        m_failed = true;
    }
    m_lineStart = Used();
    return !m_failed;
}

bool LineFile::Flush() {
    if (!Writable()) {
        return false;
    }
    WriteBuffer();
    return !m_failed;
}

// A text with line breaks of its own (a message, or a value that holds them) keeps them, but each
// as CR LF: a lone CR or a lone LF would leave a line that does not end the way every line must.
// A text whose breaks are all CR LF already is left as it is.
void LineFile::EndInnerLinesWithCrLf() {
    m_lineHasBreak = false;
    const std::string_view line(m_begin + m_lineStart, Used() - m_lineStart);
    if (!HasLoneLineBreak(line)) {
        return;
    }
    std::string normalised;
    normalised.reserve(line.size() + 16);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\r' || c == '\n') {
            normalised += "\r\n";
            if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') {
                ++i;
            }
        } else {
            normalised += c;
        }
    }
    m_end = m_begin + m_lineStart;
    Put(normalised);
}

// Lines rendered into the storage of a sink's string are there already.
void LineFile::WriteBuffer() {
    if (m_destination != nullptr) {
        return;
    }
    if (!m_sink->Write(m_begin, Used())) {
        m_failed = true;
    }
    m_end = m_begin;
    m_lineStart = 0;
}

bool LineFile::Close() {
    if (!m_sink) {
        return false;
    }
    if (m_destination != nullptr) {
        m_buffer.resize(Used());
        m_destination->swap(m_buffer);
    } else if (!m_failed) {
        WriteBuffer();
    }
    if (!m_sink->Close()) {
        m_failed = true;
    }
    m_sink.reset();
    Detach();
    return !m_failed;
}

} // namespace tiefensang
