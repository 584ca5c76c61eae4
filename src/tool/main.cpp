// timer-file: the headless timer-file tool.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "Tool.h"
#include "ToolVersion.h"

namespace {

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const ToolContext context{ToolVersion, today(), nullptr};
    return runTool(words, std::cout, std::cerr, context);
}
