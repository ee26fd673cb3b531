#include "core/LineFile.h"

#include "core/GamePaths.h"
#include "core/Windows1252.h"

namespace tiefensang {

namespace {

// True when no byte is above ASCII or a line break: the text's bytes are then the file's bytes. The
// whole text is looked at without a branch per byte, as most texts of a mission are short and plain.
bool IsPlainLineText(std::string_view text) {
    bool special = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        special |= byte >= 0x80 || byte == '\r' || byte == '\n';
    }
    return !special;
}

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
    m_out = &m_buffer;
    m_buffer.clear();
    auto file = std::make_unique<FileSink>();
    if (!file->Open(PathFromUtf8(utf8Path), mode)) {
        return false;
    }
    Attach(std::move(file));
    return true;
}

void LineFile::Attach(std::unique_ptr<ByteSink> sink) {
    m_sink = std::move(sink);
    std::string* destination = m_sink ? m_sink->Destination() : nullptr;
    m_out = destination != nullptr ? destination : &m_buffer;
    m_buffer.clear();
    m_lineStart = m_out->size();
    m_lineHasBreak = false;
    m_failed = false;
    m_linesWritten = 0;
}

bool LineFile::Writable() {
    if (m_failed || !m_sink) {
        m_failed = true;
        return false;
    }
    return true;
}

void LineFile::AppendAscii(std::string_view ascii) {
    if (Writable()) {
        m_out->append(ascii);
    }
}

void LineFile::AppendText(std::string_view utf8) {
    if (!Writable()) {
        return;
    }
    if (IsPlainLineText(utf8)) {
        m_out->append(utf8);
        return;
    }
    AppendUtf8AsWindows1252(*m_out, utf8);
    m_lineHasBreak = m_lineHasBreak || utf8.find_first_of("\r\n") != std::string_view::npos;
}

bool LineFile::EndLine() {
    if (!Writable()) {
        return false;
    }
    if (m_lineHasBreak) {
        if (HasLoneLineBreak(std::string_view(*m_out).substr(m_lineStart))) {
            EndInnerLinesWithCrLf(m_lineStart);
        }
        m_lineHasBreak = false;
    }
    m_out->append("\r\n", 2);
    ++m_linesWritten;
    if (m_out == &m_buffer) {
        // The first line goes to the file at once, so that a file that takes no byte at all (a full
        // disk) stops its writer before it goes on to other files. After that the lines go in
        // blocks: a system call per line would cost twenty times the time of the plain write. A
        // disk that fills later shows at the block that did not fit, at the latest when the file is
        // closed.
        if (m_linesWritten == 1 || m_buffer.size() >= kBlockSize) {
            WriteBuffer();
        }
    }
    // A file of more than one line (a message file has one) gets a block's room at once, so that
    // it is gathered without growing line by line.
    if (m_linesWritten == 2 && m_out->capacity() < m_out->size() + kBlockSize) {
        m_out->reserve(m_out->size() + kBlockSize + 1024);
    }
    m_lineStart = m_out->size();
    return !m_failed;
}

bool LineFile::WriteLine(std::string_view utf8Line) {
    AppendText(utf8Line);
    return EndLine();
}

bool LineFile::WriteAsciiLine(std::string_view ascii) {
    AppendAscii(ascii);
    return EndLine();
}

bool LineFile::WriteKey(std::string_view asciiKey, std::string_view utf8Value) {
    AppendAscii(asciiKey);
    AppendAscii(" = ");
    AppendText(utf8Value);
    return EndLine();
}

bool LineFile::WriteBytes(std::string_view bytes) {
    if (!Flush()) {
        return false;
    }
    if (!m_sink->Write(bytes.data(), bytes.size())) {
        m_failed = true;
    }
    m_lineStart = m_out->size();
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
void LineFile::EndInnerLinesWithCrLf(std::size_t start) {
    std::string& out = *m_out;
    std::string normalised;
    normalised.reserve(out.size() - start + 16);
    for (std::size_t i = start; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '\r' || c == '\n') {
            normalised += "\r\n";
            if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
                ++i;
            }
        } else {
            normalised += c;
        }
    }
    out.replace(start, std::string::npos, normalised);
}

// Lines rendered into the sink's own string are there already.
void LineFile::WriteBuffer() {
    if (m_out != &m_buffer) {
        return;
    }
    if (!m_sink->Write(m_buffer.data(), m_buffer.size())) {
        m_failed = true;
    }
    m_buffer.clear();
    m_lineStart = 0;
}

bool LineFile::Close() {
    if (!m_sink) {
        return false;
    }
    if (!m_failed) {
        WriteBuffer();
    }
    m_buffer.clear();
    if (!m_sink->Close()) {
        m_failed = true;
    }
    m_sink.reset();
    m_out = &m_buffer;
    m_lineStart = 0;
    return !m_failed;
}

} // namespace tiefensang
