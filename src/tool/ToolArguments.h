#pragma once
// The command line of the timer-file tool, parsed without touching any file.

#include <optional>
#include <string>
#include <vector>

enum class Command { Help, Version, Check, Show, Diff, Export, Verify, Dump, Build, Plan };
enum class ListKind { CheckList, Week };

struct Arguments {
    Command command = Command::Help;
    std::string topic;  // the subcommand whose help is asked for, "" for the whole tool
    bool json = false;
    bool names = true;  // read the companion beside the timer file; --no-names leaves it
    std::vector<std::string> files;
    int program = 0;  // 1..8; 0: the file's run program
    ListKind list = ListKind::CheckList;
    std::string csvPath;
    std::string pdfPath;
    std::string date;  // plan: "YYYY-MM-DD", checked; empty for today
    std::string icsPath;
};

struct ParsedArguments {
    std::optional<Arguments> arguments;
    std::string error;  // why the command line is not understood, when arguments is empty
};

// The words after the program name.
ParsedArguments parseArguments(const std::vector<std::string>& words);
