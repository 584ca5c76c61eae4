/*
 * Reads what a timer plays out of a table cell, stores it in a timer and writes it back as cell
 * text. parseContentCell normalizes the text, lifts out the play order word, takes a type word off
 * the front and leaves the rest to numbersOf, whose values tracksOf or numberedOf check against
 * the bounds. applyContent then replaces the playing part of a timer, and contentCellText goes the
 * other way under the same bounds, so that its text can be read again.
 */
#include "import/ContentCell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "import/CellText.h"

namespace {

struct TypeWords {
    TimerType type;
    std::string_view word;
};

// Longer words first, so that "内存曲目" is taken whole before "曲目" could be.
constexpr TypeWords Types[] = {
    {TimerType::Tracks, "内存曲目"},  {TimerType::Tracks, "曲目"},     {TimerType::Tracks, "歌曲"},
    {TimerType::Tracks, "音乐"},      {TimerType::Tracks, "铃声"},     {TimerType::Tracks, "mp3"},
    {TimerType::Segment, "录音段落"}, {TimerType::Segment, "录音"},    {TimerType::Segment, "段落"},
    {TimerType::Radio, "收音机台"},   {TimerType::Radio, "收音机"},    {TimerType::Radio, "电台"},
    {TimerType::Radio, "收音"},       {TimerType::Device, "外部设备"}, {TimerType::Device, "外设"},
    {TimerType::Device, "设备"},
};

// The longer word first: taking "随机" out of "随机播放" would leave "播放", which numbersOf cannot read.
constexpr std::string_view RandomWords[] = {"随机播放", "随机"};
constexpr std::string_view InOrderWords[] = {"顺序播放", "顺序"};
constexpr std::string_view RangeWords[] = {"至", "到", "-", "~"};
// Matched after normalizedCell, which has already turned full-width commas, semicolons and slashes
// into the ASCII ones listed.
constexpr std::string_view NumberSeparators[] = {"、", ",", ";", "/", " ", "和", "号", "首"};

constexpr int MaxTrack = 999;
constexpr int MaxSegment = 3;
constexpr int MaxStation = 99;

// Bytes of multi-byte characters lie outside A to Z and stay as they are.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The play order word anywhere in the text, taken out of it.
bool takePlayOrder(std::string& text, bool& random) {
    // random is set only for a random word; for an in-order word it keeps the caller's false.
    for (std::string_view word : RandomWords)
        if (text.find(word) != std::string::npos) {
            text = withoutWord(text, word);
            random = true;
            return true;
        }
    for (std::string_view word : InOrderWords)
        if (text.find(word) != std::string::npos) {
            text = withoutWord(text, word);
            return true;
        }
    return false;
}

struct Numbers {
    std::vector<int> values;
    bool range = false;  // two values joined by a range word
    bool readable = true;
};

// Each pass takes a separator, a run of digits or a range word, or gives up, so the loop ends.
// "10-30" gives 10, the range mark and 30.
Numbers numbersOf(std::string_view text) {
    Numbers numbers;
    while (!text.empty()) {
        if (takeAnyPrefix(text, NumberSeparators)) continue;
        const std::string_view digits = takeDigits(text);
        if (digits.empty()) {
            // A range word must follow exactly one number and come once: "1、2-5" and "1-2-3" are
            // unreadable.
            if (!takeAnyPrefix(text, RangeWords) || numbers.values.size() != 1 || numbers.range) {
                numbers.readable = false;
                return numbers;
            }
            numbers.range = true;
            continue;
        }
        numbers.values.push_back(digitsValue(digits));
    }
    // Catches "10-", with one value, and "10-20、30", with three.
    if (numbers.range && numbers.values.size() != 2) numbers.readable = false;
    return numbers;
}

// Quotes the cell as it was written, not the normalized text.
Parsed<Content> refused(std::string_view cell, const std::string& why) {
    return Parsed<Content>::refused(quotedCell(cell) + why);
}

Parsed<Content> tracksOf(std::string_view cell, const Numbers& numbers, bool random) {
    Content content;
    content.random = random;
    if (numbers.range) {
        // numbersOf lets a readable range through only with two values, so both exist here.
        const int first = numbers.values[0], last = numbers.values[1];
        if (first < 1 || last > MaxTrack) return refused(cell, "：曲目范围应在 1 至 999 之间");
        // With last at most 999 and first below it, both are in 1..999 and fit the 16-bit fields.
        if (first >= last) return refused(cell, "：曲目范围应从小到大，且至少两首");
        content.range = true;
        content.firstTrack = static_cast<std::uint16_t>(first);
        content.lastTrack = static_cast<std::uint16_t>(last);
        return Parsed<Content>::of(content);
    }
    if (numbers.values.empty()) return refused(cell, "没有曲目号");
    // Must precede the loop, which indexes the fixed array of TrackCount.
    if (numbers.values.size() > TrackCount) return refused(cell, "：最多 10 首曲目");
    bool any = false;
    for (std::size_t i = 0; i < numbers.values.size(); ++i) {
        const int track = numbers.values[i];
        if (track > MaxTrack) return refused(cell, "：曲目号应在 0 至 999 之间");
        // Zeros keep their place: "001 000 003" fills places 0 and 2 and leaves 1 empty.
        content.tracks[i] = static_cast<std::uint16_t>(track);
        any = any || track != 0;
    }
    if (!any) return refused(cell, "没有曲目（只有 0）");
    return Parsed<Content>::of(content);
}

// A segment's or a station's one number.
Parsed<Content> numberedOf(std::string_view cell, TimerType type, const Numbers& numbers) {
    const bool segment = type == TimerType::Segment;
    const int highest = segment ? MaxSegment : MaxStation;
    const std::string what = segment ? "段落号" : "电台号";
    if (numbers.values.size() != 1 || numbers.range)
        return refused(cell, numbers.values.empty() ? "没有" + what : "：只能有一个" + what);
    const int n = numbers.values[0];
    // Checked as an int, before the cast: 300 would become 44 in eight bits.
    if (n < 1 || n > highest)
        return refused(cell, "：" + what + "应在 1 至 " + std::to_string(highest) + " 之间");
    Content content;
    content.type = type;
    (segment ? content.segment : content.station) = static_cast<std::uint8_t>(n);
    return Parsed<Content>::of(content);
}

}  // namespace

Parsed<Content> parseContentCell(std::string_view cell) {
    std::string text = lowerAscii(normalizedCell(cell));
    bool random = false;
    const bool playOrder = takePlayOrder(text, random);
    // Taking out the order word can leave a blank in front, as in "随机 曲目 5". rest is a view into
    // text, so text must not change from here on.
    std::string_view rest = trimmedFront(text);
    TimerType type = TimerType::Tracks;
    // Lets a type word without numbers pass the check below, so that "曲目" alone is told it has no
    // track number, while numbers without a type word are tracks.
    bool named = false;
    for (const TypeWords& t : Types)
        if (takePrefix(rest, t.word)) {
            type = t.type;
            named = true;
            break;
        }
    takePrefix(rest, ":");
    const Numbers numbers = numbersOf(trimmedFront(rest));
    if (!numbers.readable || (!named && numbers.values.empty()))
        return refused(cell, "说不清播放什么：请写曲目号、录音段落、电台或外部设备");
    if (playOrder && type != TimerType::Tracks)
        return refused(cell, "：只有内存曲目才分顺序和随机播放");
    switch (type) {
        case TimerType::Device: {
            // The editor switches devices 1 to 3 whichever the list shows, so a number is no
            // choice here.
            Content device;
            device.type = TimerType::Device;
            return Parsed<Content>::of(device);
        }
        case TimerType::Segment:
        case TimerType::Radio:
            return numberedOf(cell, type, numbers);
        default:
            return tracksOf(cell, numbers, random);
    }
}

void applyContent(const Content& content, Timer& timer) {
    timer.type = content.type;
    // Only the two content modes are cleared; the others, Period among them, are kept.
    timer.modes &= static_cast<std::uint8_t>(~(ModeFlag::Range | ModeFlag::Random));
    // All playing fields are emptied first, so nothing of the former type is left beside the new
    // one.
    std::fill(std::begin(timer.tracks), std::end(timer.tracks), 0);
    timer.firstTrack = timer.lastTrack = 0;
    timer.segment = timer.station = 0;
    switch (content.type) {
        case TimerType::Tracks:
            if (content.random) timer.modes |= ModeFlag::Random;
            if (content.range) {
                timer.modes |= ModeFlag::Range;
                timer.firstTrack = content.firstTrack;
                timer.lastTrack = content.lastTrack;
                // As decoding the stored range gives them.
                timer.tracks[0] = content.firstTrack;
                timer.tracks[1] = content.lastTrack;
            } else {
                std::copy(content.tracks.begin(), content.tracks.end(), timer.tracks);
            }
            break;
        case TimerType::Segment:
            timer.segment = content.segment;
            break;
        case TimerType::Radio:
            timer.station = content.station;
            break;
        default:
            break;
    }
}

std::string contentCellText(const Timer& timer) {
    switch (timer.type) {
        case TimerType::Tracks: {
            const std::string order = (timer.modes & ModeFlag::Random) ? " 随机" : "";
            if (timer.modes & ModeFlag::Range) {
                // The bounds of tracksOf; a range it would refuse gives no text.
                if (timer.firstTrack < 1 || timer.firstTrack >= timer.lastTrack ||
                    timer.lastTrack > MaxTrack)
                    return {};
                return "曲目 " + std::to_string(timer.firstTrack) + "-" +
                       std::to_string(timer.lastTrack) + order;
            }
            // Only zeros at the end are cut, as those between tracks hold places: 1, 0, 3 and
            // seven zeros become "1、0、3".
            std::size_t count = TrackCount;
            while (count > 0 && timer.tracks[count - 1] == 0) --count;
            if (count == 0) return {};
            std::string text = "曲目 ";
            for (std::size_t i = 0; i < count; ++i) {
                if (timer.tracks[i] > MaxTrack) return {};
                text += (i ? "、" : "") + std::to_string(timer.tracks[i]);
            }
            return text + order;
        }
        case TimerType::Segment:
            if (timer.segment < 1 || timer.segment > MaxSegment) return {};
            return "录音段落 " + std::to_string(timer.segment);
        case TimerType::Radio:
            if (timer.station < 1 || timer.station > MaxStation) return {};
            return "电台 " + std::to_string(timer.station);
        case TimerType::Device:
            return "外部设备";
        default:
            return {};
    }
}
