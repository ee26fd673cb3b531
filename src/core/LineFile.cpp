#include "LineFile.h"

#include "GamePaths.h"
#include "Windows1252.h"

namespace tiefensang {

bool LineFile::Open(const std::string& utf8Path) {
    m_failed = false;
    m_stream.open(PathFromUtf8(utf8Path), std::ios::out | std::ios::binary | std::ios::trunc);
    return m_stream.is_open();
}

bool LineFile::WriteLine(std::string_view utf8Line) {
    if (m_failed || !m_stream.is_open()) {
        m_failed = true;
        return false;
    }
    const std::string bytes = Utf8ToWindows1252(utf8Line);
    m_stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    m_stream.write("\r\n", 2);
    if (!m_stream) {
        m_failed = true;
    }
    return !m_failed;
}

bool LineFile::Flush() {
    if (m_failed || !m_stream.is_open()) {
        m_failed = true;
        return false;
    }
    m_stream.flush();
    if (!m_stream) {
        m_failed = true;
    }
    return !m_failed;
}

bool LineFile::Close() {
    if (!m_stream.is_open()) {
        return false;
    }
    m_stream.flush();
    if (!m_stream) {
        m_failed = true;
    }
    m_stream.close();
    if (m_stream.fail()) {
        m_failed = true;
    }
    return !m_failed;
}

} // namespace tiefensang
