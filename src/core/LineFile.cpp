#include "core/LineFile.h"

#include "core/GamePaths.h"
#include "core/Windows1252.h"

namespace tiefensang {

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
    m_failed = false;
    m_linesWritten = 0;
    m_buffer.clear();
    // One block's room at once, so that a file is gathered without growing its buffer line by line.
    m_buffer.reserve(kBlockSize + 1024);
}

bool LineFile::WriteLine(std::string_view utf8Line) {
    if (m_failed || !m_sink) {
        m_failed = true;
        return false;
    }
    const std::size_t start = m_buffer.size();
    AppendUtf8AsWindows1252(m_buffer, utf8Line);
    for (std::size_t i = start; i < m_buffer.size(); ++i) {
        if (m_buffer[i] == '\r' || m_buffer[i] == '\n') {
            EndInnerLinesWithCrLf(start);
            break;
        }
    }
    m_buffer += "\r\n";
    // The first line goes to the file at once, so that a file that takes no byte at all (a full
    // disk) stops its writer before it goes on to other files. After that the lines go in blocks:
    // a system call per line would cost twenty times the time of the plain write. A disk that
    // fills later shows at the block that did not fit, at the latest when the file is closed.
    if (m_linesWritten++ == 0 || m_buffer.size() >= kBlockSize) {
        WriteBuffer();
    }
    return !m_failed;
}

bool LineFile::WriteBytes(std::string_view bytes) {
    if (!Flush()) {
        return false;
    }
    if (!m_sink->Write(bytes.data(), bytes.size())) {
        m_failed = true;
    }
    return !m_failed;
}

bool LineFile::Flush() {
    if (m_failed || !m_sink) {
        m_failed = true;
        return false;
    }
    WriteBuffer();
    return !m_failed;
}

// A text with line breaks of its own (a message, or a value that holds them) keeps them, but each
// as CR LF: a lone CR or a lone LF would leave a line that does not end the way every line must.
void LineFile::EndInnerLinesWithCrLf(std::size_t start) {
    std::string normalised;
    normalised.reserve(m_buffer.size() - start + 16);
    for (std::size_t i = start; i < m_buffer.size(); ++i) {
        const char c = m_buffer[i];
        if (c == '\r' || c == '\n') {
            normalised += "\r\n";
            if (c == '\r' && i + 1 < m_buffer.size() && m_buffer[i + 1] == '\n') {
                ++i;
            }
        } else {
            normalised += c;
        }
    }
    m_buffer.replace(start, std::string::npos, normalised);
}

void LineFile::WriteBuffer() {
    if (!m_sink->Write(m_buffer.data(), m_buffer.size())) {
        m_failed = true;
    }
    m_buffer.clear();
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
    return !m_failed;
}

} // namespace tiefensang
