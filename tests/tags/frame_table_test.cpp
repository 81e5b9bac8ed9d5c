#include "tags/frame_table.h"

#include <gtest/gtest.h>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"

namespace velkaro {
namespace {

using namespace test;

// Each field written with a value of its own comes back from the frame its
// version names it by: the reader and the writer read one table.
TEST(FrameTable, EveryFieldReadsBackFromTheFrameItsVersionWrites) {
  const auto& frames = FieldFrames();
  Id3v2Tag tag;
  // Non-ASCII texts: written as UTF-16, and the link percent-encoded, so each
  // reads back only through its own kind of frame.
  for (size_t i = 0; i < frames.size(); ++i) tag.*frames[i].field = Gb("值 ") + std::to_string(i);
  tag.url = Gb("http://example.org/歌");
  const std::string old24 = Tag(4, Frame24("TIT2", Latin1("old")), 64);
  for (uint8_t major : {3, 4}) {
    SCOPED_TRACE(static_cast<int>(major));
    const std::string written = major == 4 ? BuildId3v2TagFor(tag, old24, old24.size()) : BuildId3v2Tag(tag);
    Id3v2Tag read;
    ASSERT_TRUE(ParseId3v2Tag(written, read));
    EXPECT_EQ(read, tag);
    for (const FieldFrame& frame : frames) {
      SCOPED_TRACE(std::string(frame.IdFor(major)));
      EXPECT_EQ(ReadId3v2Frame(written, frame.IdFor(major)), tag.*frame.field);
      if (frame.id != frame.id24) {
        const std::string_view otherId = major == 4 ? frame.id : frame.id24;
        EXPECT_EQ(ReadId3v2Frame(written, otherId), "");
      }
    }
  }
}

TEST(FrameTable, BothNamesOfAFieldFindIt) {
  struct Case {
    std::string_view id;
    std::string Id3v2Tag::*field;
  } cases[] = {
      {"TYER", &Id3v2Tag::year},  {"TDRC", &Id3v2Tag::year}, {"COMM", &Id3v2Tag::comment},
      {"TCON", &Id3v2Tag::genre}, {"WXXX", &Id3v2Tag::url},
  };
  for (const auto& c : cases) {
    const FieldFrame* field = FieldOfFrame(c.id);
    ASSERT_NE(field, nullptr) << c.id;
    EXPECT_EQ(field->field, c.field) << c.id;
  }
  EXPECT_EQ(FieldOfFrame("APIC"), nullptr);
  EXPECT_EQ(FieldOfFrame("TDAT"), nullptr);
}

}  // namespace
}  // namespace velkaro
