#pragma once
// The fields of the two tag kinds. Id3v2Tag begins with Id3v1Tag's seven
// fields, so code that shows or uses those can take either record.
#include <string>

namespace velkaro {

// Texts in GB18030 (ID3v1 bytes carry no encoding: see DecodeLegacy and EncodeId3v1Field).
struct Id3v1Tag {
  std::string title;
  std::string artist;
  std::string album;
  std::string track;  // "" when the tag has none
  std::string year;
  std::string genre;  // ID3v1: the genre number as decimal text; ID3v2: the genre's name
  std::string comment;

  bool operator==(const Id3v1Tag&) const = default;
};

struct Id3v2Tag : Id3v1Tag {
  std::string composer;
  std::string originalArtist;
  std::string copyright;
  std::string url;
  std::string encodedBy;

  bool operator==(const Id3v2Tag&) const = default;
};

}  // namespace velkaro
