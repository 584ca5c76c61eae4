#include "names/NameList.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::string_view FullWidthSpace = "\u3000";
// Full-width digits are U+FF10..U+FF19: EF BC 90..99.
constexpr unsigned char FullWidthLead = 0xEF, FullWidthSecond = 0xBC, FullWidthZero = 0x90;
// More digits than any number the machine has: the number is out of range however it reads.
constexpr int MaxDigits = 6;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The digit at the front of text and its length in bytes; -1 for none.
int digitAt(std::string_view text, std::size_t& length) {
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
        length = 1;
        return text[0] - '0';
    }
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == FullWidthLead &&
        static_cast<unsigned char>(text[1]) == FullWidthSecond) {
        const int digit = static_cast<unsigned char>(text[2]) - FullWidthZero;
        if (digit >= 0 && digit <= 9) {
            length = 3;
            return digit;
        }
    }
    return -1;
}

// Spaces and the marks that part a number from its name.
std::size_t separatorAt(std::string_view text) {
    static constexpr std::string_view Separators[] = {
        " ", "\t", FullWidthSpace, ",", "，", "、", ":", "：", ".", "．", ";", "；"};
    for (std::string_view s : Separators)
        if (startsWith(text, s)) return s.size();
    return 0;
}

// The width of the blank at the front of text: a space, a tab or a full-width space.
std::size_t blankAt(std::string_view text) {
    if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) return 1;
    return startsWith(text, FullWidthSpace) ? FullWidthSpace.size() : 0;
}

bool endsWithBlank(std::string_view text) {
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        return true;
    return text.size() >= FullWidthSpace.size() &&
           text.substr(text.size() - FullWidthSpace.size()) == FullWidthSpace;
}

std::string_view trimmed(std::string_view text) {
    while (std::size_t n = blankAt(text)) text.remove_prefix(n);
    while (endsWithBlank(text))
        text.remove_suffix(text.back() == ' ' || text.back() == '\t' || text.back() == '\r'
                               ? 1
                               : FullWidthSpace.size());
    return text;
}

std::string lineText(std::size_t line) {
    return "第 " + std::to_string(line) + " 行：";
}

}  // namespace

NameListRead readNameList(std::string_view text, NameKind kind) {
    NameListRead read;
    if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    std::map<int, std::size_t> namedOn;
    for (std::size_t lineNumber = 1, start = 0; start <= text.size(); ++lineNumber) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        const std::string where = lineText(lineNumber);
        int number = 0, digits = 0;
        std::size_t length = 0;
        for (int d; (d = digitAt(line, length)) >= 0; line.remove_prefix(length), ++digits)
            if (digits < MaxDigits) number = number * 10 + d;
        if (digits == 0) {
            read.problems.push_back(where + "开头不是编号");
            continue;
        }
        const NameKey key{kind, digits > MaxDigits ? -1 : number, 0};
        std::string_view name = trimmed(line);
        while (std::size_t separator = separatorAt(name)) name = trimmed(name.substr(separator));
        if (!isValidKey(key)) {
            read.problems.push_back(where + "没有" +
                                    (key.number >= 0 ? keyText(key) : std::string("这个编号")));
            continue;
        }
        const std::string thing = keyText(key);
        if (name.empty()) {
            read.problems.push_back(where + thing + " 后面没有名称");
            continue;
        }
        if (const TextProblem problem = nameProblem(name); problem != TextProblem::None) {
            read.problems.push_back(where + textProblemText(problem, name, false));
            continue;
        }
        if (const auto before = namedOn.find(number); before != namedOn.end()) {
            read.problems.push_back(where + thing + " 已在第 " + std::to_string(before->second) +
                                    " 行命名");
            continue;
        }
        namedOn.emplace(number, lineNumber);
        read.names.push_back({number, std::string(name)});
    }
    return read;
}
