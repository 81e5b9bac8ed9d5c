/*
 * Builds the table of the fields' frames once and answers lookups against it and against the fixed
 * ID3v2.2-to-2.3 identifier list. Each TagFields row is copied into the slot its frameSlot names,
 * so the table's order is the template's order and not the order of TagFields. FieldOfFrame scans
 * that table and matches either identifier a slot holds, while Id3v23IdOf scans the pair list.
 */
#include "tags/frame_table.h"

#include <utility>

namespace velkaro {
namespace {

// ID3v2.2 frames and their ID3v2.3 successors (the 2.2 standard's list, plus
// the sort frames iTunes writes).
constexpr std::pair<std::string_view, std::string_view> kId22To23[] = {
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"}, {"EQU", "EQUA"},
    {"GEO", "GEOB"}, {"IPL", "IPLS"}, {"LNK", "LINK"}, {"MCI", "MCDI"}, {"MLL", "MLLT"}, {"PIC", "APIC"},
    {"POP", "POPM"}, {"REV", "RVRB"}, {"RVA", "RVAD"}, {"SLT", "SYLT"}, {"STC", "SYTC"}, {"TAL", "TALB"},
    {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCO", "TCON"}, {"TCP", "TCMP"}, {"TCR", "TCOP"}, {"TDA", "TDAT"},
    {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"}, {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"},
    {"TLE", "TLEN"}, {"TMT", "TMED"}, {"TOA", "TOPE"}, {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"},
    {"TOT", "TOAL"}, {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"},
    {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"}, {"TRK", "TRCK"}, {"TSI", "TSIZ"}, {"TSS", "TSSE"},
    {"TS2", "TSO2"}, {"TSA", "TSOA"}, {"TSC", "TSOC"}, {"TSP", "TSOP"}, {"TST", "TSOT"}, {"TT1", "TIT1"},
    {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"}, {"TXX", "TXXX"}, {"TYE", "TYER"}, {"UFI", "UFID"},
    {"ULT", "USLT"}, {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"},
    {"WPB", "WPUB"}, {"WXX", "WXXX"},
};

}  // namespace

const std::array<FieldFrame, kTagFieldCount>& FieldFrames() {
  // The lambda runs on the first call only; a slot that no row's frameSlot names keeps empty
  // identifiers and a value-initialised member pointer.
  static const std::array<FieldFrame, kTagFieldCount> frames = [] {
    std::array<FieldFrame, kTagFieldCount> out{};
    for (const TagFieldSpec& f : TagFields())
      out[static_cast<size_t>(f.frameSlot)] = {f.frame.id,   f.frame.id24,           f.member,
                                               f.frame.kind, f.frame.firstFlagByte, f.id};
    return out;
  }();
  return frames;
}

// The first slot in template order whose 2.3 or 2.4 identifier equals id wins; the pointer is into
// the static table, so it stays valid for the program's life.
const FieldFrame* FieldOfFrame(std::string_view id) {
  for (const FieldFrame& frame : FieldFrames())
    if (frame.Names(id)) return &frame;
  return nullptr;
}

// A 2.3 identifier, or any 2.2 one missing from the list, gives "".
std::string_view Id3v23IdOf(std::string_view id22) {
  for (const auto& [from, to] : kId22To23)
    if (from == id22) return to;
  return {};
}

// Length is not checked here, so "TIT2" and "TT2" pass while "tit2" and "" fail.
bool IsFrameId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace velkaro
