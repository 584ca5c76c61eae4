#pragma once
// Other programs run by a test, as separate processes: one that runs beside the test and talks
// to it through its standard input and output, and one run to its end with its output caught.
// A program named without a folder is looked for beside the test program on Windows.

#include <memory>
#include <string>
#include <vector>

class ChildProcess final {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& words);
    // Closes its input and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const;
    // The next line it writes, without the line end; empty once its output ends.
    std::string readLine();
    // Ends its input, which tells a program that reads it to finish.
    void closeInput();
    // Its exit status once it has ended; -1 when it did not start or did not exit normally.
    int wait();

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end with an empty standard input, its standard output and error
// caught in files of the folder, and without a display of any kind nor a runtime folder, as
// over SSH.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& words,
                      const std::string& folder);

// What a run changes of those defaults.
struct RunSetup {
    std::vector<std::string> environment;  // NAME=value, set on top of the headless environment
    std::string output;  // where standard output goes instead ("/dev/full"); out stays empty
};
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& words,
                      const std::string& folder, const RunSetup& setup);
