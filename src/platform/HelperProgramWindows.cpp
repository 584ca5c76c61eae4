#include <windows.h>

#include <algorithm>

#include "platform/HelperProgram.h"
#include "platform/WindowsPath.h"

namespace {

void closeIfOpen(HANDLE& handle) {
    if (handle) CloseHandle(handle);
    handle = nullptr;
}

bool writeAll(HANDLE pipe, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD moved = 0;
        if (!WriteFile(pipe, bytes.data() + done, chunk, &moved, nullptr) || moved == 0)
            return false;
        done += moved;
    }
    return true;
}

// Until the helper closes its end; a pipe whose writer has gone reads as broken.
bool readAll(HANDLE pipe, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        DWORD moved = 0;
        if (!ReadFile(pipe, buffer, sizeof buffer, &moved, nullptr))
            return GetLastError() == ERROR_BROKEN_PIPE;
        if (moved == 0) return true;
        bytes.append(buffer, moved);
    }
}

std::wstring quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

}  // namespace

std::string ownProgramFolder() {
    std::wstring own(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size()));
    if (n == 0 || n >= own.size()) return {};
    own.resize(n);
    return utf8Text(own.substr(0, own.find_last_of(L"\\/")));
}

std::optional<std::string> runHelperProgram(const std::string& program, const std::string& input) {
    const std::optional<std::wstring> path = wideText(program);
    if (!path) return std::nullopt;
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE inputRead = nullptr, inputWrite = nullptr, outputRead = nullptr, outputWrite = nullptr;
    if (!CreatePipe(&inputRead, &inputWrite, &inherited, 0)) return std::nullopt;
    if (!CreatePipe(&outputRead, &outputWrite, &inherited, 0)) {
        closeIfOpen(inputRead);
        closeIfOpen(inputWrite);
        return std::nullopt;
    }
    // This program's ends stay here, or the helper would never see its input end.
    SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = outputWrite;
    startup.hStdError = nowhere == INVALID_HANDLE_VALUE ? nullptr : nowhere;
    PROCESS_INFORMATION process{};
    std::wstring line = quoted(*path);
    const bool started = CreateProcessW(path->c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    closeIfOpen(inputRead);
    closeIfOpen(outputWrite);
    if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
    std::string output;
    bool exchanged = false;
    if (started) {
        CloseHandle(process.hThread);
        // The helper reads all its input before it answers, so one after the other cannot
        // block.
        const bool written = writeAll(inputWrite, input);
        closeIfOpen(inputWrite);
        exchanged = written && readAll(outputRead, output);
    }
    closeIfOpen(inputWrite);
    closeIfOpen(outputRead);
    if (!started) return std::nullopt;
    DWORD code = 1;
    const bool ended = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    if (!exchanged || !ended || code != 0) return std::nullopt;
    return output;
}
