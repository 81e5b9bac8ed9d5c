#pragma once
// The two ways ID3 stores numbers (plain big-endian and "syncsafe", seven
// bits per byte) and the unsynchronisation scheme that guards 0xFF bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro {

inline uint8_t ByteAt(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

// Four bytes at bytes[at..at+3]; the caller guarantees they are there.
uint32_t BigEndian32(std::string_view bytes, size_t at);
uint32_t Syncsafe32(std::string_view bytes, size_t at);
// Three bytes, as ID3v2.2 frame sizes are stored.
uint32_t BigEndian24(std::string_view bytes, size_t at);

// Whether the four bytes could be a syncsafe number (top bit of each clear).
bool IsSyncsafe(std::string_view bytes, size_t at);

std::string EncodeBigEndian32(uint32_t number);
// The number (below 2^28) as four groups of seven bits, most significant first.
std::string EncodeSyncsafe(uint32_t number);

// Unsynchronisation inserts 0x00 after every 0xFF; this drops each 0x00 that
// follows an 0xFF.
std::string UndoUnsynchronisation(std::string_view bytes);

}  // namespace velkaro
