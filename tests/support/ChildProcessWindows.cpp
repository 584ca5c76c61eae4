/*
 * Starts other programs with CreateProcessW, either beside the test behind two pipes or to their
 * end with the output sent to files. Both ways go through start(), which joins the words into one
 * command line and hands over three inheritable handles, and through exitStatus(), which waits and
 * closes the process handle. A null handle means closed or never opened throughout, so closing
 * twice does no harm. runProgram() reads the caught files only once the process has ended.
 */
#include <windows.h>

#include <fstream>
#include <iterator>

#include "ChildProcess.h"
#include "platform/FileNames.h"
#include "platform/WindowsPath.h"

namespace {

// One word of a command line as CommandLineToArgvW and the C run-time split it again.
std::wstring quoted(const std::wstring& word) {
    // An empty word must be quoted too, or it would vanish from the command line.
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
    std::wstring out = L"\"";
    // Each round counts a run of backslashes and writes it out according to what follows, because
    // backslashes are special only before a quote.
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        for (; i < word.size() && word[i] == L'\\'; ++i) ++backslashes;
        if (i == word.size()) {
            out.append(backslashes * 2, L'\\');
            break;
        }
        // Before a quote the run is doubled and one more backslash escapes the quote, so one
        // backslash becomes three; before any other character it stays as it is.
        out.append(word[i] == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        out += word[i];
    }
    return out + L"\"";
}

// A bare name means the program beside this one.
std::wstring programPath(const std::string& program) {
    const std::wstring name = wideText(program).value_or(L"");
    if (name.find_first_of(L"\\/") != std::wstring::npos) return name;
    std::wstring own(MAX_PATH, L'\0');
    // The call returns the length without the terminator, so this cuts the buffer down to the path
    // itself.
    own.resize(GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size())));
    // Keeps the folder with its separator: C:\t\tests.exe and tool give C:\t\tool.
    return own.substr(0, own.find_last_of(L"\\/") + 1) + name;
}

// The program comes first and is quoted like the rest, since CreateProcessW gets no separate
// program name and takes it from this line.
std::wstring commandLine(const std::string& program, const std::vector<std::string>& words) {
    std::wstring line = quoted(programPath(program));
    for (const std::string& w : words) line += L" " + quoted(wideText(w).value_or(L""));
    return line;
}

// The environment block without what would let a program reach a display or a session, and
// with the settings added.
std::wstring headlessEnvironment(const std::vector<std::string>& added) {
    // Compared without regard to case, as Windows treats names of variables.
    static const wchar_t* const dropped[] = {L"DISPLAY=", L"WAYLAND_DISPLAY=", L"QT_QPA_PLATFORM=",
                                             L"XDG_RUNTIME_DIR="};
    wchar_t* block = GetEnvironmentStringsW();
    std::wstring kept;
    // The block is a row of zero-terminated strings closed by an empty one; each step skips a
    // string and its terminator.
    for (const wchar_t* e = block; *e; e += wcslen(e) + 1) {
        bool drop = false;
        for (const wchar_t* d : dropped) drop = drop || _wcsnicmp(e, d, wcslen(d)) == 0;
        if (!drop) kept.append(e).push_back(L'\0');
    }
    FreeEnvironmentStringsW(block);
    for (const std::string& setting : added)
        kept.append(wideText(setting).value_or(L"")).push_back(L'\0');
    // The empty string that closes the block. The zeros inside are part of the text, so its length
    // counts and not wcslen.
    kept.push_back(L'\0');
    return kept;
}

// Returns the process handle, which the caller owns, or null when nothing started. The three
// handles must be inheritable; a null environment means the test's own.
HANDLE start(const std::string& program, const std::vector<std::string>& words, HANDLE input,
             HANDLE output, HANDLE error, wchar_t* environment) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    // A local, writable string, as CreateProcessW may change the command line it is given.
    std::wstring line = commandLine(program, words);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment, nullptr,
                        &startup, &process))
        return nullptr;
    // The thread handle is not needed, and left open it would leak with every start.
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Takes over the handle and closes it whatever the outcome, so the caller must not use it again.
int exitStatus(HANDLE process) {
    DWORD code = 0;
    const bool ended = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return ended ? static_cast<int>(code) : -1;
}

// Without bInheritHandle the child could not use the handle it is given.
SECURITY_ATTRIBUTES inherited() {
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;
    return attributes;
}

// Knows only null as "not open", which is why inheritedFile() turns INVALID_HANDLE_VALUE into
// null.
void closeIfOpen(HANDLE& handle) {
    if (handle) CloseHandle(handle);
    handle = nullptr;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

HANDLE inheritedFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES attributes = inherited();
    const std::wstring name = wideText(path).value_or(L"");
    // Sharing lets others open the file while a handle to it is still held.
    HANDLE file = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

}  // namespace

struct ChildProcess::Handles {
    HANDLE process = nullptr;
    HANDLE input = nullptr;
    HANDLE output = nullptr;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& words)
    : m_handles(std::make_unique<Handles>()) {
    SECURITY_ATTRIBUTES attributes = inherited();
    HANDLE childInput = nullptr, childOutput = nullptr;
    if (!CreatePipe(&childInput, &m_handles->input, &attributes, 0)) return;
    // When this fails, the input end already made stays in m_handles and is closed by the
    // destructor through wait().
    if (!CreatePipe(&m_handles->output, &childOutput, &attributes, 0)) {
        closeIfOpen(childInput);
        return;
    }
    // The test's own ends stay here; the child would otherwise never see its input end.
    SetHandleInformation(m_handles->input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(m_handles->output, HANDLE_FLAG_INHERIT, 0);
    // The child's errors go where the test's own go; only its input and output are piped.
    m_handles->process =
        start(program, words, childInput, childOutput, GetStdHandle(STD_ERROR_HANDLE), nullptr);
    // Closed whether or not the start worked: as long as the test held the writing end, ReadFile
    // would wait for more instead of reporting the end.
    closeIfOpen(childInput);
    closeIfOpen(childOutput);
}

ChildProcess::~ChildProcess() {
    wait();
    closeIfOpen(m_handles->output);
}

bool ChildProcess::started() const {
    return m_handles->process != nullptr;
}

std::string ChildProcess::readLine() {
    std::string line;
    char c = 0;
    DWORD moved = 0;
    // Read byte by byte so that nothing beyond the line is taken from the pipe. ReadFile fails
    // once the child's end is closed, which ends the last line.
    while (m_handles->output && ReadFile(m_handles->output, &c, 1, &moved, nullptr) && moved == 1 &&
           c != '\n')
        if (c != '\r') line += c;
    // Carriage returns are dropped wherever they stand, so a line ended with \r\n reads as on
    // POSIX.
    return line;
}

void ChildProcess::closeInput() {
    closeIfOpen(m_handles->input);
}

int ChildProcess::wait() {
    closeInput();
    if (!m_handles->process) return -1;
    const int status = exitStatus(m_handles->process);
    // exitStatus() has closed the handle; null keeps a later wait(), such as the destructor's,
    // from using it.
    m_handles->process = nullptr;
    return status;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& words,
                      const std::string& folder) {
    return runProgram(program, words, folder, {});
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& words,
                      const std::string& folder, const RunSetup& setup) {
    const std::string out = folder + "/stdout", err = folder + "/stderr";
    HANDLE input = inheritedFile("NUL", GENERIC_READ, OPEN_EXISTING);
    // A given output must exist already, while the caught file is made anew for each run.
    HANDLE output = setup.output.empty()
                        ? inheritedFile(out, GENERIC_WRITE, CREATE_ALWAYS)
                        : inheritedFile(setup.output, GENERIC_WRITE, OPEN_EXISTING);
    HANDLE error = inheritedFile(err, GENERIC_WRITE, CREATE_ALWAYS);
    // Kept in a variable because start() wants a writable pointer that stays valid during the
    // call.
    std::wstring environment = headlessEnvironment(setup.environment);
    HANDLE process = start(program, words, input, output, error, environment.data());
    closeIfOpen(input);
    closeIfOpen(output);
    closeIfOpen(error);
    // Not started: status -1 and empty texts.
    if (!process) return {};
    const int status = exitStatus(process);
    return {status, setup.output.empty() ? contentOf(out) : "", contentOf(err)};
}
