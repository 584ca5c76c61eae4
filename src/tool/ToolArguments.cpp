/*
 * Turns the words of the command line into an Arguments value, or into an error text when they are
 * not understood. The first word picks the command, and the words after it are then taken from
 * left to right, since m_next is the shared position that each step moves on. Which options are
 * accepted depends on the command, so the command must be known before any of them is read. The
 * number of files and the outputs an export needs are checked last, when all words are taken. The
 * first failure leaves its text in m_error and ends the parse, and the half-filled arguments are
 * dropped.
 */
#include "tool/ToolArguments.h"

#include <map>

#include "yearplan/PlanDate.h"

namespace {

// Read in both directions: takeCommand and helpTopic look up a name, commandName looks for the
// name of a command. Each command has one name here; with two, commandName would give the
// alphabetically first.
const std::map<std::string, Command> Subcommands = {
    {"check", Command::Check},     {"show", Command::Show},     {"diff", Command::Diff},
    {"export", Command::Export},   {"verify", Command::Verify}, {"help", Command::Help},
    {"version", Command::Version}, {"dump", Command::Dump},     {"build", Command::Build},
    {"plan", Command::Plan},
};

ParsedArguments refuse(const std::string& error) {
    return {std::nullopt, error};
}

// "--name=value" or "--name" followed by the value.
struct Option {
    std::string name;
    std::optional<std::string> inlineValue;
};

Option splitOption(const std::string& word) {
    // The first "=" splits, so a value may hold more of them: "--csv=a=b.csv" gives "--csv" and
    // "a=b.csv". "--csv=" gives an empty value, which is not the same as none.
    const auto eq = word.find('=');
    if (eq == std::string::npos) return {word, std::nullopt};
    return {word.substr(0, eq), word.substr(eq + 1)};
}

std::optional<int> programNumber(const std::string& text) {
    // Exactly one digit: "3" gives 3, while "", "9" and "03" are refused.
    if (text.size() != 1 || text[0] < '1' || text[0] > '8') return std::nullopt;
    return text[0] - '0';
}

// Good for one run over the words. It keeps a reference to them, so they must outlive it.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& words) : m_words(words) {}

    ParsedArguments run() {
        // takeCommand reads the first word without a check of its own.
        if (m_words.empty()) return refuse("缺少子命令");
        if (!takeCommand()) return refuse(m_error);
        if (asksForHelp()) helpFor(commandName(m_args.command));
        while (m_next < m_words.size())
            if (!takeWord()) return refuse(m_error);
        if (!checkCounts()) return refuse(m_error);
        return {m_args, {}};
    }

private:
    // Gives false, so that a caller can record the error and stop in one return statement.
    bool fail(const std::string& error) {
        m_error = error;
        return false;
    }

    bool takeCommand() {
        const std::string& first = m_words[m_next++];
        if (first == "--help" || first == "-h") return helpFor("");
        if (first == "--version") return version();
        const auto it = Subcommands.find(first);
        if (it == Subcommands.end()) return fail("未知的子命令：" + first);
        m_args.command = it->second;
        if (m_args.command == Command::Help) return helpTopic();
        if (m_args.command == Command::Version) return version();
        return true;
    }

    bool helpFor(const std::string& topic) {
        m_args.command = Command::Help;
        m_args.topic = topic;
        // Skips the remaining words, so that run does not refuse an unknown option on a line that
        // asks for help.
        m_next = m_words.size();
        return true;
    }

    bool helpTopic() {
        if (m_next == m_words.size()) return helpFor("");
        const std::string& topic = m_words[m_next];
        const auto it = Subcommands.find(topic);
        // The topic must be a subcommand and the last word; "help show diff" is refused, with
        // "show" in the message.
        if (it == Subcommands.end() || m_next + 1 != m_words.size())
            return fail("未知的帮助主题：" + topic);
        return helpFor(topic);
    }

    bool version() {
        if (m_next != m_words.size()) return fail("--version 不带参数");
        m_args.command = Command::Version;
        return true;
    }

    // Help wins, as in most tools: "--help" or "-h" anywhere before "--" gives the command's
    // help whatever else the line holds, "--json" included.
    bool asksForHelp() const {
        // Looks at every word before "--", those meant as an option's value too: "--program -h"
        // asks for help.
        for (std::size_t i = m_next; i < m_words.size() && m_words[i] != "--"; ++i) {
            const std::string name = splitOption(m_words[i]).name;
            if (name == "--help" || name == "-h") return true;
        }
        return false;
    }

    bool takeWord() {
        const std::string& word = m_words[m_next++];
        // A lone "-" and an empty word count as files, and so does everything after "--", which
        // lets a file name begin with "-".
        if (m_onlyFiles || word.size() < 2 || word[0] != '-') {
            m_args.files.push_back(word);
            return true;
        }
        if (word == "--") {
            m_onlyFiles = true;
            return true;
        }
        return takeOption(splitOption(word));
    }

    std::optional<std::string> valueOf(const Option& option) {
        if (option.inlineValue) return option.inlineValue;
        if (m_next == m_words.size()) return std::nullopt;
        // The next word is the value whatever it looks like: after "--program --json" the value is
        // "--json", which takeProgram refuses.
        return m_words[m_next++];
    }

    bool flag(const Option& option) {
        if (option.inlineValue) return fail("选项 " + option.name + " 不带值");
        return true;
    }

    bool takeOption(const Option& option) {
        const Command c = m_args.command;
        if (option.name == "--json") {
            // The text dump writes is JSON already.
            if (c == Command::Dump) return fail("dump 的输出本身就是 JSON，不带 --json");
            m_args.json = true;
            return flag(option);
        }
        if (option.name == "--no-names" &&
            (c == Command::Check || c == Command::Show || c == Command::Diff ||
             c == Command::Dump || c == Command::Export)) {
            m_args.names = false;
            return flag(option);
        }
        if (option.name == "--program" && (c == Command::Show || c == Command::Export))
            return takeProgram(option);
        if ((option.name == "--list" || option.name == "--week") && c == Command::Show)
            return takeList(option);
        if ((option.name == "--csv" || option.name == "--pdf") && c == Command::Export)
            return takeOutput(option);
        if (option.name == "--date" && c == Command::Plan) return takeDate(option);
        if ((option.name == "--ics" || option.name == "--pdf") && c == Command::Plan)
            return takeOutput(option);
        // An option that belongs to another command ends here too, such as "--csv" with show.
        return fail("未知的选项：" + option.name);
    }

    bool takeProgram(const Option& option) {
        const auto value = valueOf(option);
        const auto program = value ? programNumber(*value) : std::nullopt;
        if (!program) return fail("选项 --program 需要 1 至 8 的程序号");
        m_args.program = *program;
        return true;
    }

    bool takeList(const Option& option) {
        const ListKind kind = option.name == "--week" ? ListKind::Week : ListKind::CheckList;
        // The list kind has a default, so m_listChosen tells a chosen kind from that default;
        // without it "--week" alone would be refused. Repeating the same option is allowed.
        if (m_listChosen && kind != m_args.list) return fail("--list 与 --week 只能选一个");
        m_listChosen = true;
        m_args.list = kind;
        return flag(option);
    }

    bool takeOutput(const Option& option) {
        const auto value = valueOf(option);
        // Empty is refused because an empty path in Arguments means that this output is not asked
        // for.
        if (!value || value->empty()) return fail("选项 " + option.name + " 需要输出文件名");
        (option.name == "--csv"   ? m_args.csvPath
         : option.name == "--pdf" ? m_args.pdfPath
                                  : m_args.icsPath) = *value;
        return true;
    }

    bool takeDate(const Option& option) {
        const auto value = valueOf(option);
        if (!value) return fail("选项 --date 需要 YYYY-MM-DD 形式的日期");
        const DateRead read = readDate(*value);
        if (!read.date) return fail("选项 --date：" + read.problem);
        // The text is kept rather than the date read from it; readDate serves here as the check.
        m_args.date = *value;
        return true;
    }

    bool checkCounts() {
        const std::size_t n = m_args.files.size();
        // The right side of each || runs only when the count is wrong; it sets the message and
        // gives false.
        switch (m_args.command) {
            case Command::Check:
                return n >= 1 || fail("check 需要至少一个定时文件");
            case Command::Show:
                return n == 1 || fail("show 需要一个定时文件");
            case Command::Diff:
                return n == 2 || fail("diff 需要两个定时文件：旧的和新的");
            case Command::Verify:
                return n == 2 || fail("verify 需要一个定时文件和U盘的根文件夹");
            case Command::Dump:
                return n == 1 || fail("dump 需要一个定时文件");
            case Command::Build:
                return n == 2 || fail("build 需要一个文本文件和要生成的定时文件");
            case Command::Plan:
                return n == 1 || fail("plan 需要一个定时文件");
            case Command::Export:
                if (n != 1) return fail("export 需要一个定时文件");
                return !m_args.csvPath.empty() || !m_args.pdfPath.empty() ||
                       fail("export 需要 --csv 或 --pdf 的输出文件");
            default:
                return true;
        }
    }

    static std::string commandName(Command c) {
        for (const auto& [name, command] : Subcommands)
            if (command == c) return name;
        return "";
    }

    const std::vector<std::string>& m_words;
    std::size_t m_next = 0;
    Arguments m_args;
    bool m_onlyFiles = false;
    bool m_listChosen = false;
    std::string m_error;
};

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& words) {
    return Parser(words).run();
}
