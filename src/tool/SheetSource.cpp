/*
 * Turns what a week sheet or a year page is made of into bytes and back, and builds the sheet or
 * page from it. The bytes carry no field tags, so encoder and decoder must go through the same
 * fields in the same order, and a change to one needs the same change in the other and a new
 * number in the head line. Decoding moves a Reader forward once and gives nullopt at the first
 * field that does not fit, or when bytes are left over.
 */
#include "tool/SheetSource.h"

#include <cstring>

#include "names/CompanionJson.h"
#include "yearplan/YearPlanJson.h"

namespace {

// The first line names the format, so that a helper of another version refuses the bytes.
constexpr const char* Head = "timer-file sheet 2\n";
// Differs from Head so that the bytes of one kind, handed to the decoder of the other, fail at the
// first line.
constexpr const char* YearPageHead = "timer-file year page 1\n";

// The length goes first, so the text may itself hold newlines or zero bytes: "abc" becomes "3", a
// newline, then "abc", with nothing after it.
void putText(std::string& bytes, const std::string& text) {
    bytes += std::to_string(text.size()) + "\n" + text;
}

// Reads from the bytes in turn; any shortfall makes the whole read fail.
class Reader final {
public:
    // Keeps a reference, so the string must outlive the Reader.
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    bool literal(const char* text) {
        const std::size_t n = std::strlen(text);
        // A remainder shorter than text compares unequal, so a cut-off head is refused without a
        // length check.
        if (m_bytes.compare(m_at, n, text) != 0) return false;
        m_at += n;
        return true;
    }
    std::optional<std::size_t> number() {
        const std::size_t end = m_bytes.find('\n', m_at);
        // One to nine digits are taken, so the value is at most 999,999,999 and the casts to int
        // elsewhere lose nothing.
        if (end == std::string::npos || end == m_at || end - m_at > 9) return std::nullopt;
        std::size_t value = 0;
        for (std::size_t i = m_at; i < end; ++i) {
            // Signs and spaces are refused too, not only letters.
            if (m_bytes[i] < '0' || m_bytes[i] > '9') return std::nullopt;
            value = value * 10 + static_cast<std::size_t>(m_bytes[i] - '0');
        }
        m_at = end + 1;
        return value;
    }
    std::optional<std::string> text() {
        const auto n = number();
        // m_at never passes the end, so the subtraction cannot wrap; comparing m_at + *n with the
        // size would need its own care about overflow.
        if (!n || m_bytes.size() - m_at < *n) return std::nullopt;
        std::string value = m_bytes.substr(m_at, *n);
        m_at += *n;
        return value;
    }
    bool bytes(std::uint8_t* into, std::size_t n) {
        if (m_bytes.size() - m_at < n) return false;
        std::memcpy(into, m_bytes.data() + m_at, n);
        m_at += n;
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }
    std::optional<Date> date() {
        const auto n = number();
        return n ? Date::fromDayNumber(static_cast<int>(*n)) : std::nullopt;
    }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

// source.program picks the program that is analysed, while the run program is handed on beside it;
// the two may differ.
WeekSheet buildWeekSheet(const SheetSource& source) {
    return buildWeekSheet(analyzeWeek(source.schedule, source.program), source.fileName,
                          source.schedule.runProgram(), source.date, source.names, source.schedule);
}

std::string encodeSheetSource(const SheetSource& source) {
    std::string bytes = Head + std::to_string(source.program) + "\n";
    putText(bytes, source.fileName);
    putText(bytes, source.date);
    // The run program is one raw byte and the image follows without a length, since its size is
    // the same on both sides.
    bytes += static_cast<char>(source.schedule.runProgram());
    const ScheduleImage& image = source.schedule.image();
    bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
    putText(bytes, namesText(source.names));
    return bytes;
}

std::optional<SheetSource> decodeSheetSource(const std::string& bytes) {
    Reader in(bytes);
    SheetSource source;
    if (!in.literal(Head)) return std::nullopt;
    const auto program = in.number();
    // Checked while still unsigned, before the cast to int.
    if (!program || *program < 1 || *program > ProgramCount) return std::nullopt;
    source.program = static_cast<int>(*program);
    auto fileName = in.text();
    auto date = fileName ? in.text() : std::nullopt;
    std::uint8_t runProgram = 0;
    if (!date || !in.bytes(&runProgram, 1) ||
        !in.bytes(source.schedule.image().data(), source.schedule.image().size()))
        return std::nullopt;
    const auto names = in.text();
    // Bytes after the names mean another layout, so they are refused rather than ignored.
    if (!names || !in.atEnd()) return std::nullopt;
    NamesRead read = readNamesText(*names);
    if (read.damaged()) return std::nullopt;
    source.names = std::move(read.names);
    source.fileName = std::move(*fileName);
    source.date = std::move(*date);
    source.schedule.setRunProgram(runProgram);
    return source;
}

// The plan sits among the companion members that the names reader does not know, so it is read
// from unknown().
YearPage buildYearPage(const YearPageSource& source) {
    const NamesRead names = readNamesText(source.companionText);
    const YearPlan plan = readYearPlan(names.names.unknown()).plan;
    const StickPlan stick(plan, source.schedule, names.names);
    return buildYearPage(stick, source.first, source.fileName, source.made);
}

std::string encodeYearPageSource(const YearPageSource& source) {
    std::string bytes = YearPageHead;
    bytes += std::to_string(source.first.year) + "\n" + std::to_string(source.first.month) + "\n";
    bytes += std::to_string(source.made.dayNumber()) + "\n";
    putText(bytes, source.fileName);
    putText(bytes, source.companionText);
    bytes += static_cast<char>(source.schedule.runProgram());
    const ScheduleImage& image = source.schedule.image();
    bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
    return bytes;
}

std::optional<YearPageSource> decodeYearPageSource(const std::string& bytes) {
    Reader in(bytes);
    YearPageSource source;
    if (!in.literal(YearPageHead)) return std::nullopt;
    const auto year = in.number();
    const auto month = year ? in.number() : std::nullopt;
    const auto made = month ? in.date() : std::nullopt;
    // made is set only when year and month were read, so testing it first makes both dereferences
    // valid.
    if (!made || *year < static_cast<std::size_t>(Date::FirstYear) ||
        *year > static_cast<std::size_t>(Date::LastYear) || *month < 1 || *month > 12)
        return std::nullopt;
    auto fileName = in.text();
    auto companion = fileName ? in.text() : std::nullopt;
    std::uint8_t runProgram = 0;
    if (!companion || !in.bytes(&runProgram, 1) ||
        !in.bytes(source.schedule.image().data(), source.schedule.image().size()) || !in.atEnd())
        return std::nullopt;
    source.first = {static_cast<int>(*year), static_cast<int>(*month)};
    source.made = *made;
    source.fileName = std::move(*fileName);
    source.companionText = std::move(*companion);
    source.schedule.setRunProgram(runProgram);
    return source;
}
