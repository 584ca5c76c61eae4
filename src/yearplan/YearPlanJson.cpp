/*
 * Converts the year plan between its JSON member and the YearPlan value. On the way in, PlanReader
 * walks the members of the plan, hands each list entry to readPeriod or readDay, and adds the
 * entry to the result once its members, their combination and its dates have passed; a refused
 * entry leaves a problem and the next is read. A plan without a usable version is kept whole as
 * JSON instead. On the way out, zero and empty fields of an entry are omitted, because the reader
 * takes a missing key for them, and unknown members follow the known ones.
 */
#include "yearplan/YearPlanJson.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "schedule/Schedule.h"

namespace {

// The member of an entry, each known key found once.
struct KnownMembers {
    // Parallel to values: values[i] belongs to keys[i]. Both point into the JSON entry, which must
    // outlive this struct.
    std::vector<std::string_view> keys;
    std::vector<const JsonValue*> values;
    std::string repeated;

    const JsonValue* get(std::string_view key) const {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return values[i];
        return nullptr;
    }
};

// Reads one plan and is then spent: the methods gather plan and problems in m_result, and read
// moves it out. The helpers that return an optional have already reported the problem when it is
// empty.
class PlanReader final {
public:
    PlanRead read(const JsonValue& value) {
        if (!value.isObject()) return unusable(value, NamesProblemKind::BadEntry, "不是对象");
        return readObject(value);
    }

private:
    PlanRead readObject(const JsonValue& value) {
        const JsonValue* version = nullptr;
        std::array<bool, 3> seen{};  // silentProgram, periods, days
        for (const JsonValue::Member& m : value.members()) {
            // Kept aside until the loop ends, since the version may come after the lists in the
            // object.
            if (m.key == "version") {
                if (version) {
                    problem(NamesProblemKind::Repeated, "键 version 出现了两次");
                    continue;
                }
                version = &m.value;
                continue;
            }
            const int known = m.key == "silentProgram" ? 0
                              : m.key == "periods"     ? 1
                              : m.key == "days"        ? 2
                                                       : -1;
            if (known < 0) {
                m_result.plan.unknown.push_back(m);
                continue;
            }
            bool& once = seen[static_cast<std::size_t>(known)];
            if (once) {
                problem(NamesProblemKind::Repeated, "键 " + m.key + " 出现了两次，只读了第一个");
                continue;
            }
            // Set before the value is read, so a second key is passed over even when the first had
            // an unusable value.
            once = true;
            if (known == 0) readSilentProgram(m.value);
            if (known == 1) readList(m.value, "periods", true);
            if (known == 2) readList(m.value, "days", false);
        }
        // The lists have been read by now; unusable throws that result away when the version does
        // not fit.
        if (!version) return unusable(value, NamesProblemKind::NoVersion, "缺少版本号 version");
        const std::optional<std::int64_t> number = version->integer();
        if (!number)
            return unusable(value, NamesProblemKind::OtherVersion, "版本号 version 不是整数");
        if (*number != YearPlanVersion)
            return unusable(value, NamesProblemKind::OtherVersion,
                            "版本 " + std::to_string(*number) + " 不是本程序能读的版本（" +
                                std::to_string(YearPlanVersion) + "）");
        // Sorting waits until the whole file is read, so that of two entries with the same dates
        // the one earlier in the file is kept.
        sortPlan(m_result.plan);
        // A member is not moved implicitly on return; without std::move the plan would be copied.
        return std::move(m_result);
    }

    // Nothing of the plan counts; it is kept as read.
    PlanRead unusable(const JsonValue& value, NamesProblemKind kind, const std::string& why) {
        // Drops the problems found so far too, so the reason given here is the one problem left.
        m_result = PlanRead();
        m_result.plan.unreadable = value;
        problem(kind, why + "：年度安排没有读入，原样保留");
        return std::move(m_result);
    }

    void problem(NamesProblemKind kind, const std::string& text) {
        // Past the limit the text is dropped but still counted, so problemCount can exceed
        // problems.size().
        if (m_result.problems.size() < MaxKeptProblems)
            m_result.problems.push_back({kind, std::string(YearPlanKey) + " " + text});
        ++m_result.problemCount;
    }

    void readSilentProgram(const JsonValue& value) {
        const std::optional<std::int64_t> n = value.integer();
        // A written 0 is refused as well: the plan's 0, for no program named, is expressed by
        // leaving the key out.
        if (!n || *n < 1 || *n > ProgramCount) {
            problem(NamesProblemKind::NoSuchThing, "silentProgram 应当是 1 至 8 的程序号");
            return;
        }
        m_result.plan.silentProgram = static_cast<int>(*n);
    }

    void readList(const JsonValue& value, const char* key, bool periods) {
        if (!value.isArray()) {
            problem(NamesProblemKind::NotAList, std::string(key) + " 不是列表");
            return;
        }
        for (std::size_t i = 0; i < value.items().size(); ++i) {
            // Counted from 1 over every item, refused ones included, so the number matches the
            // position in the file.
            const std::string where = std::string(key) + " 第 " + std::to_string(i + 1) + " 项";
            const JsonValue& item = value.items()[i];
            if (!item.isObject()) {
                problem(NamesProblemKind::BadEntry, where + "：不是对象");
                continue;
            }
            if (periods)
                readPeriod(item, where);
            else
                readDay(item, where);
        }
    }

    // The known members of an entry by key, the others into unknown; false after a problem.
    bool split(const JsonValue& item, std::initializer_list<std::string_view> known,
               KnownMembers& members, JsonValue::Members& unknown, const std::string& where) {
        // An entry with a known key twice is refused whole, whereas at plan level the first is
        // read and the rest goes on. Unknown keys are kept even when repeated.
        for (const JsonValue::Member& m : item.members()) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || m.key == k;
            if (!isKnown) {
                unknown.push_back(m);
                continue;
            }
            if (members.get(m.key)) {
                problem(NamesProblemKind::Repeated, where + "：键 " + m.key + " 出现了两次");
                return false;
            }
            members.keys.push_back(m.key);
            members.values.push_back(&m.value);
        }
        return true;
    }

    std::optional<Date> date(const KnownMembers& m, std::string_view key,
                             const std::string& where) {
        const JsonValue* value = m.get(key);
        if (!value) {
            problem(NamesProblemKind::BadEntry, where + "：缺少 " + std::string(key));
            return std::nullopt;
        }
        if (!value->isString()) {
            problem(NamesProblemKind::BadEntry, where + "：" + std::string(key) + " 不是字符串");
            return std::nullopt;
        }
        const DateRead read = readDate(value->text());
        if (!read.date) problem(NamesProblemKind::BadEntry, where + "：" + read.problem);
        return read.date;
    }

    // An integer member in lowest..highest, 0 when it is missing; nullopt after a problem.
    std::optional<int> integer(const KnownMembers& m, std::string_view key, int lowest, int highest,
                               const std::string& where) {
        const JsonValue* value = m.get(key);
        // The callers pass 1 as lowest, so a written 0 is a problem and a 0 in the result means
        // that the key was absent.
        if (!value) return 0;
        const std::optional<std::int64_t> n = value->integer();
        // Compared as 64 bits before the cast; 4294967297 would otherwise shrink to 1 and pass.
        if (!n || *n < lowest || *n > highest) {
            problem(NamesProblemKind::NoSuchThing, where + "：" + std::string(key) + " 应当是 " +
                                                       std::to_string(lowest) + " 至 " +
                                                       std::to_string(highest) + " 的整数");
            return std::nullopt;
        }
        return static_cast<int>(*n);
    }

    std::optional<bool> flag(const KnownMembers& m, std::string_view key,
                             const std::string& where) {
        const JsonValue* value = m.get(key);
        if (!value) return false;
        if (value->kind() != JsonValue::Kind::Bool) {
            problem(NamesProblemKind::BadEntry,
                    where + "：" + std::string(key) + " 应当是 true 或 false");
            return std::nullopt;
        }
        return value->boolValue();
    }

    // A missing name is an empty one. A text that nameProblem objects to costs the whole entry,
    // not just its name.
    std::optional<std::string> name(const KnownMembers& m, const std::string& where) {
        const JsonValue* value = m.get("name");
        if (!value) return std::string();
        if (!value->isString()) {
            problem(NamesProblemKind::BadEntry, where + "：name 不是字符串");
            return std::nullopt;
        }
        const TextProblem p = nameProblem(value->text());
        if (p != TextProblem::None) {
            problem(NamesProblemKind::BadText,
                    where + "：" + textProblemText(p, value->text(), false));
            return std::nullopt;
        }
        return value->text();
    }

    // Problems of the entry as a whole, once its members could be read.
    bool accepted(const std::vector<std::string>& problems, const std::string& where) {
        for (const std::string& p : problems) problem(NamesProblemKind::BadEntry, where + "：" + p);
        return problems.empty();
    }

    void readPeriod(const JsonValue& item, const std::string& where) {
        PlanPeriod period;
        KnownMembers m;
        if (!split(item, {"start", "end", "program", "silent", "name"}, m, period.unknown, where))
            return;
        // All members are read before the test below, so one pass reports each faulty one.
        const auto first = date(m, "start", where);
        const auto last = date(m, "end", where);
        const auto program = integer(m, "program", 1, ProgramCount, where);
        const auto silent = flag(m, "silent", where);
        const auto text = name(m, where);
        if (!first || !last || !program || !silent || !text) return;
        // Exactly one of the two must be given: silent with program 3 compares true with true,
        // neither compares false with false, and both cases are refused; program 3 without silent
        // passes.
        if (*silent == (*program != 0)) {
            problem(NamesProblemKind::BadEntry,
                    where + (*silent ? "：静音的时段不带 program" : "：缺少 program 或 silent"));
            return;
        }
        period.first = *first;
        period.last = *last;
        // 1 is the field's default. operator== compares program even for silent periods, so they
        // need one common value.
        period.program = *silent ? 1 : *program;
        period.silent = *silent;
        period.name = *text;
        if (!accepted(periodProblems(period), where)) return;
        // Compared with the periods accepted so far, so an earlier one that was refused does not
        // block this one.
        for (const PlanPeriod& other : m_result.plan.periods)
            if (other.first == period.first && other.last == period.last)
                return problem(NamesProblemKind::Repeated,
                               where + "：与前面的时段日期完全相同，只读了第一个");
        m_result.plan.periods.push_back(std::move(period));
    }

    void readDay(const JsonValue& item, const std::string& where) {
        PlanDay day;
        KnownMembers m;
        if (!split(item, {"date", "program", "silent", "behavesAs", "carrier", "name"}, m,
                   day.unknown, where))
            return;
        const auto when = date(m, "date", where);
        const auto program = integer(m, "program", 1, ProgramCount, where);
        const auto silent = flag(m, "silent", where);
        const auto behavesAs = integer(m, "behavesAs", 1, 7, where);
        const auto carrier = integer(m, "carrier", 1, ProgramCount, where);
        const auto text = name(m, where);
        if (!when || !program || !silent || !behavesAs || !carrier || !text) return;
        day.date = *when;
        day.program = *program;
        day.silent = *silent;
        day.behavesAs = *behavesAs;
        day.carrier = *carrier;
        day.name = *text;
        // Members that are fine by themselves can still clash: silent with a program, or a carrier
        // without another weekday, is refused by dayProblems.
        if (!accepted(dayProblems(day), where)) return;
        // Keeps the plan to one single day a date; the first accepted one in the file wins.
        for (const PlanDay& other : m_result.plan.days)
            if (other.date == day.date)
                return problem(NamesProblemKind::Repeated,
                               where + "：" + day.date.text() + " 前面已有安排，只读了第一个");
        m_result.plan.days.push_back(std::move(day));
    }

    PlanRead m_result;
};

JsonValue dateValue(Date date) {
    return JsonValue::string(date.text());
}

JsonValue periodJson(const PlanPeriod& p) {
    JsonValue entry = JsonValue::object();
    entry.add("start", dateValue(p.first));
    entry.add("end", dateValue(p.last));
    // One or the other, as readPeriod refuses an entry that has both or neither.
    if (p.silent)
        entry.add("silent", JsonValue::boolean(true));
    else
        entry.add("program", JsonValue::number(p.program));
    if (!p.name.empty()) entry.add("name", JsonValue::string(p.name));
    for (const JsonValue::Member& m : p.unknown) entry.members().push_back(m);
    return entry;
}

JsonValue dayJson(const PlanDay& d) {
    JsonValue entry = JsonValue::object();
    entry.add("date", dateValue(d.date));
    if (d.silent) entry.add("silent", JsonValue::boolean(true));
    // Zeros are left out here and below: integer() would refuse a written 0, and the entry would
    // be lost on the next read.
    if (d.program) entry.add("program", JsonValue::number(d.program));
    if (d.behavesAs) entry.add("behavesAs", JsonValue::number(d.behavesAs));
    if (d.carrier) entry.add("carrier", JsonValue::number(d.carrier));
    if (!d.name.empty()) entry.add("name", JsonValue::string(d.name));
    for (const JsonValue::Member& m : d.unknown) entry.members().push_back(m);
    return entry;
}

}  // namespace

PlanRead readYearPlanValue(const JsonValue& value) {
    return PlanReader().read(value);
}

PlanRead readYearPlan(const JsonValue::Members& companionMembers) {
    const JsonValue* found = nullptr;
    bool twice = false;
    for (const JsonValue::Member& m : companionMembers) {
        if (m.key != YearPlanKey) continue;
        // The first member counts, matching storeYearPlan, which replaces the first as well.
        if (found) twice = true;
        if (!found) found = &m.value;
    }
    if (!found) return {};
    PlanRead read = readYearPlanValue(*found);
    if (twice) {
        // Comes after the reader's own problems and under the same limit.
        if (read.problems.size() < MaxKeptProblems)
            read.problems.push_back({NamesProblemKind::Repeated, std::string("键 ") + YearPlanKey +
                                                                     " 出现了两次，只读了第一个"});
        ++read.problemCount;
    }
    return read;
}

JsonValue yearPlanJson(const YearPlan& plan) {
    // Goes out as it came in, with whatever version it had.
    if (plan.unreadable) return *plan.unreadable;
    JsonValue value = JsonValue::object();
    value.add("version", JsonValue::number(YearPlanVersion));
    if (plan.silentProgram) value.add("silentProgram", JsonValue::number(plan.silentProgram));
    JsonValue periods = JsonValue::array();
    for (const PlanPeriod& p : plan.periods) periods.items().push_back(periodJson(p));
    value.add("periods", std::move(periods));
    JsonValue days = JsonValue::array();
    for (const PlanDay& d : plan.days) days.items().push_back(dayJson(d));
    value.add("days", std::move(days));
    for (const JsonValue::Member& m : plan.unknown) value.members().push_back(m);
    return value;
}

void storeYearPlan(JsonValue::Members& companionMembers, const YearPlan& plan) {
    // Writing nothing leaves the member that was read in its place.
    if (plan.unreadable) return;
    for (JsonValue::Member& m : companionMembers) {
        if (m.key != YearPlanKey) continue;
        // Also done for a plan that has become empty: the member stays, with empty lists, and is
        // not removed.
        m.value = yearPlanJson(plan);
        return;
    }
    // empty() looks at unknown members too, so a plan that holds nothing else is still written.
    if (plan.empty()) return;
    JsonValue::Member& member = companionMembers.emplace_back();
    member.key = YearPlanKey;
    member.value = yearPlanJson(plan);
}
