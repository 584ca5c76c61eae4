/*
 * Starts other programs with posix_spawn, either beside the test behind two pipes or to their end
 * with the output sent to files. Both ways build their arguments with argumentsOf() and collect
 * the child with exitStatus(). A ChildProcess marks what it no longer holds with -1 or null, so
 * its input is closed once and its status is handed out once. runProgram() reads the files only
 * after the child has ended, when they are complete.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ChildProcess.h"

extern char** environ;

namespace {

// The result points into program and words, which must outlive it unchanged. The null at the end
// is how posix_spawn finds the end of the list.
std::vector<char*> argumentsOf(const std::string& program, const std::vector<std::string>& words) {
    std::vector<char*> arguments{const_cast<char*>(program.c_str())};
    for (const std::string& w : words) arguments.push_back(const_cast<char*>(w.c_str()));
    arguments.push_back(nullptr);
    return arguments;
}

int exitStatus(pid_t pid) {
    int status = 0;
    // A signal to the test may interrupt the wait, which is then simply repeated; any other error
    // gives -1.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A program that exits with 3 gives 3; one killed by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The environment without what would let a program reach a display or a session, and with
// the settings added.
std::vector<char*> headlessEnvironment(const std::vector<std::string>& added) {
    // The "=" belongs to each entry so that only the whole name matches: DISPLAY=:0 is dropped,
    // DISPLAYS=1 would stay.
    static const char* const dropped[] = {
        "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR="};
    std::vector<char*> kept;
    for (char** e = environ; *e; ++e) {
        bool drop = false;
        for (const char* d : dropped) drop = drop || std::strncmp(*e, d, std::strlen(d)) == 0;
        if (!drop) kept.push_back(*e);
    }
    // Added after the dropping, so a setting may bring back a dropped name. Like the kept entries
    // these are borrowed pointers: added must live until the spawn.
    for (const std::string& setting : added) kept.push_back(const_cast<char*>(setting.c_str()));
    kept.push_back(nullptr);
    return kept;
}

}  // namespace

struct ChildProcess::Handles {
    pid_t pid = -1;
    int input = -1;
    FILE* output = nullptr;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& words)
    : m_handles(std::make_unique<Handles>()) {
    int toChild[2], fromChild[2];
    // With O_CLOEXEC the child keeps only the copies made by dup2 below. Otherwise it would
    // inherit the writing end of its own input and never see that input end.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::vector<char*> arguments = argumentsOf(program, words);
    pid_t pid = -1;
    // No search through PATH, and the test's full environment, unlike runProgram().
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ) == 0)
        m_handles->pid = pid;
    // The test then drops the child's two ends; if it kept fromChild[1], readLine() would never
    // meet the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_handles->input = toChild[1];
    m_handles->output = ::fdopen(fromChild[0], "r");
}

ChildProcess::~ChildProcess() {
    wait();
    if (m_handles->output) std::fclose(m_handles->output);
}

bool ChildProcess::started() const {
    return m_handles->pid > 0;
}

// A last line without a line end is still returned. A blank line also reads as empty, just like
// the end of the output.
std::string ChildProcess::readLine() {
    std::string line;
    if (!m_handles->output) return line;
    for (int c = std::fgetc(m_handles->output); c != EOF && c != '\n';
         c = std::fgetc(m_handles->output))
        line += static_cast<char>(c);
    return line;
}

void ChildProcess::closeInput() {
    if (m_handles->input >= 0) ::close(m_handles->input);
    m_handles->input = -1;
}

int ChildProcess::wait() {
    // Closed before waiting, as a child that reads its input to the end would otherwise never
    // finish.
    closeInput();
    if (m_handles->pid <= 0) return -1;
    const int status = exitStatus(m_handles->pid);
    // The pid is forgotten once collected, so the destructor's wait() after an explicit one does
    // nothing; waitpid() with -1 would take any child.
    m_handles->pid = -1;
    return status;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& words,
                      const std::string& folder) {
    return runProgram(program, words, folder, {});
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& words,
                      const std::string& folder, const RunSetup& setup) {
    const std::string out = folder + "/stdout", err = folder + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The caught file is created or emptied, so a folder can serve several runs. A given output is
    // opened without O_CREAT and must exist.
    if (setup.output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, setup.output.c_str(), O_WRONLY,
                                         0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> arguments = argumentsOf(program, words);
    std::vector<char*> environment = headlessEnvironment(setup.environment);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // Not started: status -1 and empty texts.
    if (spawned != 0) return {};
    const int status = exitStatus(pid);
    return {status, setup.output.empty() ? contentOf(out) : "", contentOf(err)};
}
