#include "core/MissionFileSet.h"

#include "core/FileNames.h"
#include "core/GamePaths.h"
#include "core/Prompts.h"
#include "core/SystemFile.h"

#include <atomic>
#include <cctype>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

namespace tiefensang {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalFileName = "Tiefensang.pending";
constexpr std::string_view kTemporaryEnd = ".tmp";

std::atomic<unsigned> g_temporaryCount{0};

std::string FileNameOf(const std::string& utf8Path) {
    return PathToUtf8(PathFromUtf8(utf8Path).filename());
}

// The folder of a path; "." for a bare file name, which lies in the current directory.
std::string FolderOf(const std::string& utf8Path) {
    const fs::path parent = PathFromUtf8(utf8Path).parent_path();
    return parent.empty() ? std::string(".") : PathToUtf8(parent);
}

std::string TemporaryBeside(const std::string& utf8Target) {
    const fs::path target = PathFromUtf8(utf8Target);
    // Piece by piece: a chain of + here makes GCC 12 warn falsely (-Wrestrict) at -O3.
    std::string name = ".";
    name += FileNameOf(utf8Target);
    name += '.';
    name += std::to_string(CurrentProcessId());
    name += '-';
    name += std::to_string(++g_temporaryCount);
    name += kTemporaryEnd;
    return PathToUtf8(target.parent_path() / PathFromUtf8(name));
}

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// A temporary's name: "." + the target's name + "." + process + "-" + number + ".tmp". The process
// number, or 0 when the name is none of ours; the target's name goes to target.
unsigned long TemporaryProcess(std::string_view name, std::string_view* target = nullptr) {
    if (name.size() < 2 + kTemporaryEnd.size() || name.front() != '.' || !name.ends_with(kTemporaryEnd)) {
        return 0;
    }
    const std::string_view body = name.substr(0, name.size() - kTemporaryEnd.size());
    const std::size_t dot = body.rfind('.');
    if (dot == std::string_view::npos || dot < 2) {
        return 0;
    }
    const std::string_view middle = body.substr(dot + 1);
    const std::size_t dash = middle.find('-');
    if (dash > 18 || !AllDigits(middle.substr(0, dash)) || // no dash at all is npos, above 18 too
        !AllDigits(middle.substr(dash + 1))) {
        return 0;
    }
    if (target != nullptr) {
        *target = body.substr(1, dot - 1);
    }
    return std::stoul(std::string(middle.substr(0, dash)));
}

// A folder may hold thousands of missions: only names that start with a dot are looked at closely.
bool FileNameStartsWithDot(const fs::path& path) {
    const fs::path::string_type& text = path.native();
    const std::size_t separator =
        text.find_last_of(fs::path::string_type{fs::path::preferred_separator, '/'});
    const std::size_t start = separator == fs::path::string_type::npos ? 0 : separator + 1;
    return start < text.size() && text[start] == '.';
}

// The temporaries that killed runs left in the folder of a target, of whatever file. Once for each
// folder in a process: a batch writes hundreds of missions into the same folders, and a look through
// a full folder for each of their files cost as much as writing them.
void RemoveStaleTemporaries(const std::string& utf8Target) {
    static std::mutex cleanedLock;
    static std::set<std::string> cleaned;
    static unsigned long cleanedBy = 0; // a forked child starts afresh
    const std::string folder = FolderOf(utf8Target);
    {
        const std::lock_guard<std::mutex> guard(cleanedLock);
        if (cleanedBy != CurrentProcessId()) {
            cleaned.clear();
            cleanedBy = CurrentProcessId();
        }
        if (!cleaned.insert(folder).second) {
            return;
        }
    }
    std::error_code error;
    for (fs::directory_iterator it(PathFromUtf8(folder), error), end; !error && it != end;
         it.increment(error)) {
        if (!FileNameStartsWithDot(it->path())) {
            continue;
        }
        const unsigned long process = TemporaryProcess(PathToUtf8(it->path().filename()));
        std::error_code statusError;
        if (process != 0 && fs::is_regular_file(it->symlink_status(statusError)) &&
            !ProcessMayBeRunning(process)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

bool IsDirectoryAt(const std::string& utf8Path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(PathFromUtf8(utf8Path), error));
}

// Windows refuses to replace a read-only file; found out only at the rename, it would leave half a
// set in place, so it fails the file before anything is put in place. Elsewhere a rename replaces it.
bool CannotBeReplaced(const std::string& utf8Path) {
#ifdef _WIN32
    std::error_code error;
    const fs::file_status status = fs::symlink_status(PathFromUtf8(utf8Path), error);
    return fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
#else
    (void)utf8Path;
    return false;
#endif
}

std::string ReadSmallFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string AbsolutePath(const std::string& utf8Path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(PathFromUtf8(utf8Path), error);
    return error ? utf8Path : PathToUtf8(absolute);
}

} // namespace

// Every temporary named in the journal that is still there goes to its target.
void MissionFileSet::FinishInterruptedSet(const std::string& utf8Directory) {
    const fs::path journal = PathFromUtf8(GameFilePath(utf8Directory, {kJournalFileName}));
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(journal, error))) {
        return;
    }
    const std::string text = ReadSmallFile(journal);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line = std::string_view(text).substr(start, end - start);
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos) {
            const fs::path temporary = PathFromUtf8(std::string(line.substr(0, tab)));
            const fs::path target = PathFromUtf8(std::string(line.substr(tab + 1)));
            if (fs::is_regular_file(fs::symlink_status(temporary, error)) &&
                MissionFileSet::IsTemporaryOf(PathToUtf8(temporary.filename()),
                                              PathToUtf8(target.filename()))) {
                RenameReplacing(temporary, target);
            }
        }
        start = end + 1;
    }
    fs::remove(journal, error);
}

bool WriteReport::Complete() const {
    if (Files.empty()) {
        return false;
    }
    for (const FileReport& file : Files) {
        if (file.Outcome != FileOutcome::Written) {
            return false;
        }
    }
    return true;
}

bool WriteReport::NothingWritten() const {
    for (const FileReport& file : Files) {
        if (file.Outcome == FileOutcome::Written) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> WriteReport::Paths(FileOutcome outcome) const {
    std::vector<std::string> paths;
    for (const FileReport& file : Files) {
        if (file.Outcome == outcome) {
            paths.push_back(file.Path);
        }
    }
    return paths;
}

bool MissionFileSet::IsTemporaryOf(const std::string& temporaryFileName, const std::string& targetFileName) {
    std::string_view target;
    return TemporaryProcess(temporaryFileName, &target) != 0 && target == targetFileName;
}

MissionFileSet::~MissionFileSet() {
    for (Entry& entry : m_entries) {
        Discard(entry);
    }
}

void MissionFileSet::Discard(Entry& entry) const {
    if (entry.File) {
        entry.File->Close();
        entry.File.reset();
    }
    if (!entry.Temporary.empty()) {
        std::error_code ignored;
        fs::remove(PathFromUtf8(entry.Temporary), ignored);
        entry.Temporary.clear();
    }
}

void MissionFileSet::UseJournal(const std::string& utf8Directory) {
    m_journalDirectory = utf8Directory;
    FinishInterruptedSet(utf8Directory);
}

MissionFileSet::Entry* MissionFileSet::Find(const std::string& utf8Target) {
    for (Entry& entry : m_entries) {
        if (entry.Target == utf8Target) {
            return &entry;
        }
    }
    return nullptr;
}

LineFile* MissionFileSet::Create(const std::string& utf8Target) {
    Entry* entry = Find(utf8Target);
    if (entry == nullptr) {
        m_entries.push_back(Entry{utf8Target, {}, nullptr, State::Open, nullptr});
        entry = &m_entries.back();
    } else {
        Discard(*entry);
    }
    entry->FileState = State::Failed;
    if (m_policy == Policy::InMemory) {
        entry->Kept = std::make_unique<std::string>();
        entry->File = std::make_unique<LineFile>();
        entry->File->Attach(std::make_unique<StringSink>(*entry->Kept));
        entry->FileState = State::Open;
        return entry->File.get();
    }
    if (IsDirectoryAt(utf8Target) || CannotBeReplaced(utf8Target)) {
        return nullptr;
    }
    RemoveStaleTemporaries(utf8Target);
    auto file = std::make_unique<LineFile>();
    const std::string temporary = TemporaryBeside(utf8Target);
    if (m_sinkMaker) {
        std::unique_ptr<ByteSink> sink = m_sinkMaker(temporary);
        if (!sink) {
            return nullptr;
        }
        file->Attach(std::move(sink));
    } else if (!file->CreateNew(temporary)) {
        return nullptr;
    }
    entry->Temporary = temporary;
    entry->File = std::move(file);
    entry->FileState = State::Open;
    return entry->File.get();
}

bool MissionFileSet::Finish(const std::string& utf8Target, bool stopped) {
    Entry* entry = Find(utf8Target);
    if (entry == nullptr || !entry->File) {
        return false;
    }
    const bool closed = entry->File->Close();
    entry->File.reset();
    entry->FileState = !closed ? State::Failed : stopped ? State::Stopped : State::Complete;
    return closed;
}

void MissionFileSet::PassOver(const std::string& utf8Target) {
    m_entries.push_back(Entry{utf8Target, {}, nullptr, State::PassedOver, nullptr});
}

bool MissionFileSet::Broken() const {
    for (const Entry& entry : m_entries) {
        if (entry.FileState == State::Failed || entry.FileState == State::Stopped ||
            entry.FileState == State::Open) {
            return true;
        }
    }
    return false;
}

std::vector<MissionFileSet::KeptFile> MissionFileSet::TakeKeptFiles() {
    std::vector<KeptFile> kept;
    if (m_policy != Policy::InMemory) {
        return kept;
    }
    for (Entry& entry : m_entries) {
        const bool passedOver = entry.FileState == State::PassedOver;
        kept.push_back(
            {entry.Target, entry.Kept && !passedOver ? std::move(*entry.Kept) : std::string(), passedOver});
    }
    m_entries.clear();
    return kept;
}

bool MissionFileSet::WriteJournal() const {
    std::string text;
    for (const Entry& entry : m_entries) {
        if (entry.FileState == State::Complete) {
            text += AbsolutePath(entry.Temporary) + "\t" + AbsolutePath(entry.Target) + "\n";
        }
    }
    return ReplaceFileWhole(GameFilePath(m_journalDirectory, {kJournalFileName}), text);
}

void MissionFileSet::RemoveJournal() const {
    std::error_code ignored;
    fs::remove(PathFromUtf8(GameFilePath(m_journalDirectory, {kJournalFileName})), ignored);
}

const WriteReport& MissionFileSet::PutInPlace(Prompts& prompts) {
    m_report.Files.clear();
    if (m_policy == Policy::InMemory) {
        m_entries.clear();
        return m_report;
    }
    const bool wholeSet = m_policy == Policy::WholeOrNothing;
    const bool withhold = wholeSet && Broken();
    const bool journal = wholeSet && !withhold && !m_journalDirectory.empty() && WriteJournal();
    for (Entry& entry : m_entries) {
        FileOutcome outcome = FileOutcome::Failed;
        if (entry.FileState == State::PassedOver) {
            outcome = FileOutcome::PassedOver;
        } else if (entry.FileState == State::Complete && withhold) {
            outcome = FileOutcome::Withheld;
        } else if (entry.FileState == State::Complete || (entry.FileState == State::Stopped && !wholeSet)) {
            if (RenameReplacing(PathFromUtf8(entry.Temporary), PathFromUtf8(entry.Target))) {
                entry.Temporary.clear();
                outcome = FileOutcome::Written;
            } else {
                prompts.ErrorBox(CantWriteFileMessage(entry.Target));
            }
        }
        Discard(entry);
        m_report.Files.push_back({entry.Target, outcome});
    }
    if (journal) {
        RemoveJournal();
    }
    m_entries.clear();
    return m_report;
}

bool ReplaceFileWhole(const std::string& utf8Path, const std::string& bytes) {
    if (IsDirectoryAt(utf8Path)) {
        return false;
    }
    RemoveStaleTemporaries(utf8Path);
    const std::string temporary = TemporaryBeside(utf8Path);
    SystemFile file;
    if (!file.Open(PathFromUtf8(temporary), SystemFile::Mode::CreateNew)) {
        return false;
    }
    const bool written = file.Write(bytes.data(), bytes.size());
    if (!file.Close() || !written || !RenameReplacing(PathFromUtf8(temporary), PathFromUtf8(utf8Path))) {
        std::error_code ignored;
        fs::remove(PathFromUtf8(temporary), ignored);
        return false;
    }
    return true;
}

} // namespace tiefensang
