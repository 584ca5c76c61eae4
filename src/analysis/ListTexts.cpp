/*
 * Builds the texts of a timer's row by appending short pieces to strings. rowTexts chooses the
 * content by the timer's type and, for a type it knows, adds the time from rowTime and the weekday
 * and zone marks from numberMarks. compactContent formats the tracks itself and takes the content
 * of other types from rowTexts. The functions share no state, so they can be called in any order.
 */
#include "analysis/ListTexts.h"

#include "platform/TextFormat.h"

namespace {

// As threeDigits writes it, straight into the text: a list has ten of them per row.
void appendTrack(std::string& text, std::uint16_t track) {
    // The digit arithmetic below holds for three digits only: 1000 / 100 is 10, and '0' + 10 is a
    // colon.
    if (track > 999) {
        text += threeDigits(track);
        return;
    }
    text += static_cast<char>('0' + track / 100);
    text += static_cast<char>('0' + track / 10 % 10);
    text += static_cast<char>('0' + track % 10);
}

std::string playOrder(const Timer& timer) {
    return (timer.modes & ModeFlag::Random) ? "随机播放" : "顺序播放";
}

std::string songsText(const Timer& timer) {
    std::string text;
    text.reserve(64);
    if (timer.modes & ModeFlag::Range) {
        appendTrack(text, timer.firstTrack);
        text += '-';
        appendTrack(text, timer.lastTrack);
        text += ' ';
    } else {
        // Zero tracks are written too, as "000"; each track brings its own space, which also parts
        // the last one from the play order.
        for (std::uint16_t song : timer.tracks) {
            appendTrack(text, song);
            text += ' ';
        }
    }
    return text + playOrder(timer);
}

// A zero between two tracks stays: the list shows the track's place, and so does the sheet.
std::string compactSongsText(const Timer& timer) {
    std::string text;
    if (timer.modes & ModeFlag::Range) {
        appendTrack(text, timer.firstTrack);
        text += '-';
        appendTrack(text, timer.lastTrack);
        return text + " " + playOrder(timer);
    }
    // Trims zeros from the end but keeps at least one track: 5, 0, 7, 0, ... leaves "005 000 007",
    // and all zeros leave "000".
    std::size_t used = TrackCount;
    while (used > 1 && timer.tracks[used - 1] == 0) --used;
    for (std::size_t i = 0; i < used; ++i) {
        if (i) text += ' ';
        appendTrack(text, timer.tracks[i]);
    }
    return used > 1 ? text + " " + playOrder(timer) : text;
}

}  // namespace

std::string timeText(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
    std::string text;
    text.reserve(8);
    text += bcdToText(hour);
    text += ':';
    text += bcdToText(minute);
    text += ':';
    text += bcdToText(second);
    return text;
}

std::string numberMarks(std::uint32_t flags) {
    std::string text;
    text.reserve(16);
    text += (flags & 1) ? '1' : ' ';
    // Mark k stands for bit k - 1, and a clear bit still takes its dash and a blank, which keeps
    // the positions: flags 0x05 give "1- -3- - - - ".
    for (int k = 2; k <= 6; ++k) {
        text += "-";
        text += (flags & (1u << (k - 1))) ? static_cast<char>('0' + k) : ' ';
    }
    if (!(flags & SixMarks)) text += (flags & 0x40) ? "-日" : "- ";
    return text;
}

RowTexts rowTexts(const Timer& timer) {
    RowTexts row;
    switch (timer.type) {
        case TimerType::Tracks:
            row.content = "内存曲目: " + songsText(timer);
            break;
        case TimerType::Device:
            row.content = std::string("外部设备: ") + ((timer.devices & 1) ? "1" : " ");
            break;
        case TimerType::Segment:
            row.content = "录音段落: " + twoDigits(timer.segment);
            break;
        case TimerType::Radio:
            row.content = "收音机台: " + twoDigits(timer.station);
            break;
        default:
            row.content = "尚未定义";
            return row;
    }
    // SixMarks lies above the bits of the marks, so adding it to the zones drops the seventh
    // position without changing the other six.
    row.detail = RowDetail{rowTime(timer), numberMarks(timer.weekDays),
                           numberMarks(timer.zones[0] | SixMarks)};
    return row;
}

std::string compactContent(const Timer& timer) {
    if (timer.type == TimerType::Tracks) return "内存曲目: " + compactSongsText(timer);
    return rowTexts(timer).content;
}

std::string rowTime(const Timer& timer) {
    std::string time = timeText(timer.startHour, timer.startMinute, timer.startSecond);
    if (timer.modes & ModeFlag::Period) {
        time += '-';
        time += timeText(timer.endHour, timer.endMinute, timer.endSecond);
    }
    return time;
}

std::string checkListLabel(int row) {
    return twoDigits(row + 1);
}

std::string runOrderLabel(int day, int ordinal, std::uint8_t number) {
    return concat({std::to_string(day), "-", twoDigits(ordinal), " [", twoDigits(number), "]"});
}
