#pragma once
// What a timer plays, as a table writes it: memory tracks ("1", "001、002", "曲目 5",
// "10-30 随机"), a recorded segment ("录音段落 2"), a radio station ("电台 5"), an external
// device ("外部设备"); and the lists' own texts ("内存曲目: 001 000 ... 顺序播放",
// "录音段落: 02", "收音机台: 05", "外部设备: 1").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/Parsed.h"
#include "schedule/RecordLayout.h"
#include "schedule/Timer.h"

struct Content {
    TimerType type = TimerType::Tracks;
    bool range = false;   // tracks from firstTrack to lastTrack, else the ten tracks
    bool random = false;  // random play, which only a period of tracks keeps
    std::array<std::uint16_t, TrackCount> tracks{};  // in their places; 0 is none
    std::uint16_t firstTrack = 0, lastTrack = 0;
    std::uint8_t segment = 0;
    std::uint8_t station = 0;
};

// Numbers within the bounds of the editor's boxes. Refused: text that says nothing the machine
// plays, more than ten tracks, a track above 999, no track but zeros, a range backwards or of
// one track, a segment outside 1..3, a station outside 1..99.
Parsed<Content> parseContentCell(std::string_view cell);

// What a timer plays as a cell that parseContentCell reads back: "曲目 1、2", "曲目 10-30 随机",
// "录音段落 2", "电台 5", "外部设备"; "" when it plays nothing a cell can say.
std::string contentCellText(const Timer& timer);

// The content into a timer: its type, the play modes of the content (the time form stays),
// tracks, segment and station; everything else of the timer stays.
void applyContent(const Content& content, Timer& timer);
