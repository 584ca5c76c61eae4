/*
 * Builds the texts of one list row from a TWorkPoint: the content by its type, then the time, days
 * and zones. RowTexts combines the helpers, and LinkStr serves both the days and the zones; the
 * row labels are made separately by the two ListHead functions.
 */
#include "ListTexts.h"

#include "TextFormat.h"

namespace {

std::string timeText(std::uint8_t h, std::uint8_t m, std::uint8_t s) {
    return bcdToText(h) + ":" + bcdToText(m) + ":" + bcdToText(s);
}

std::string songsText(const TWorkPoint& P) {
    std::string text;
    if (P.ModeFlags & mfRange) {
        text = threeDigits(P.SongFrom) + "-" + threeDigits(P.SongTo) + " ";
    } else {
        for (std::uint16_t song : P.Songs) text += threeDigits(song) + " ";
    }
    return text + ((P.ModeFlags & mfRandom) ? "随机播放" : "顺序播放");
}

}  // namespace

// Each mark has a fixed place and an unset one leaves a blank, so rows line up: without
// lsSixMarks, 0x43 gives "1-2- - - - -日". With lsSixMarks the seventh place is dropped.
std::string LinkStr(std::uint32_t flags) {
    std::string text = (flags & 1) ? "1" : " ";
    for (int k = 2; k <= 6; ++k) {
        text += "-";
        text += (flags & (1u << (k - 1))) ? static_cast<char>('0' + k) : ' ';
    }
    if (!(flags & lsSixMarks)) text += (flags & 0x40) ? "-日" : "- ";
    return text;
}

TRowTexts RowTexts(const TWorkPoint& P) {
    TRowTexts row;
    switch (P.PointType) {
        case ptMemSong:
            row.Content = "内存曲目: " + songsText(P);
            break;
        case ptExtDevice:
            row.Content = std::string("外部设备: ") + ((P.ExtDevices & 1) ? "1" : " ");
            break;
        case ptRecSeg:
            row.Content = "录音段落: " + twoDigits(P.RecSeg);
            break;
        case ptRadio:
            row.Content = "收音机台: " + twoDigits(P.RadioNo);
            break;
        default:
            row.Content = "尚未定义";
            // Leaves before Detail is filled, since an undefined point has no time, days or zones
            // to show.
            return row;
    }
    std::string time = timeText(P.StartHour, P.StartMin, P.StartSec);
    if (P.ModeFlags & mfPeriod) time += "-" + timeText(P.EndHour, P.EndMin, P.EndSec);
    row.Detail = TRowDetail{time, LinkStr(P.WeekDays), LinkStr(P.Zones[0] | lsSixMarks)};
    return row;
}

std::string ListHead(int row) {
    return twoDigits(row + 1);
}

std::string ListHeadTS(int day, int ordinal, std::uint8_t pointNo) {
    return std::to_string(day) + "-" + twoDigits(ordinal) + " [" + twoDigits(pointNo) + "]";
}
