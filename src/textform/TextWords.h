#pragma once
// The words and bounds of the text form, shared by its writer and its reader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "schedule/RecordLayout.h"

namespace TextKey {
inline constexpr const char* Format = "format";
inline constexpr const char* Version = "version";
inline constexpr const char* RunProgram = "runProgram";
inline constexpr const char* RunProgramByte = "runProgramByte";
inline constexpr const char* Programs = "programs";
inline constexpr const char* Gaps = "gaps";
inline constexpr const char* Tail = "tail";
inline constexpr const char* Program = "program";
inline constexpr const char* Timers = "timers";
inline constexpr const char* OtherSlots = "otherSlots";
inline constexpr const char* Slot = "slot";
inline constexpr const char* Bytes = "bytes";
inline constexpr const char* Sector = "sector";
inline constexpr const char* Number = "number";
inline constexpr const char* Type = "type";
inline constexpr const char* Start = "start";
inline constexpr const char* End = "end";
inline constexpr const char* Period = "period";
inline constexpr const char* Days = "days";
inline constexpr const char* Tracks = "tracks";
inline constexpr const char* Range = "range";
inline constexpr const char* Random = "random";
inline constexpr const char* Segment = "segment";
inline constexpr const char* Station = "station";
inline constexpr const char* Zones = "zones";
inline constexpr const char* UnitZones = "unitZones";
inline constexpr const char* Unit = "unit";
inline constexpr const char* Devices = "devices";
inline constexpr const char* Amps = "amps";
inline constexpr const char* OtherBytes = "otherBytes";
inline constexpr const char* Name = "name";
inline constexpr const char* Note = "note";
inline constexpr const char* Names = "names";
}  // namespace TextKey

inline constexpr const char* TextFormatName = "timer-file";
inline constexpr int TextFormatVersion = 1;

// "tracks", "device", "segment", "radio"; nothing for another type.
std::optional<std::string> typeWord(TimerType type);
std::optional<TimerType> typeOfWord(std::string_view word);

// "1/2" and "3/4": the amplifier pairs of bits 0 and 1.
inline constexpr const char* AmpWords[] = {"1/2", "3/4"};

// Bytes as lower-case hexadecimal, two digits each, and back; nothing for text that is not.
std::string hexOf(std::string_view bytes);
std::optional<std::string> bytesOfHex(std::string_view hex);
// "0x0a".
std::string byteText(std::uint8_t byte);
