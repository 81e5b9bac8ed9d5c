#include "text/text_types.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>

#include "platform/codepage.h"
#include "support/text_types_print.h"

namespace velkaro {
namespace {

// A name on disk, the program's text and UTF-8 never pass for one another:
// each way between them goes through a named function.
template <typename From, typename To>
constexpr bool kConverts = std::is_convertible_v<From, To> || std::is_constructible_v<To, From>;

static_assert(!kConverts<DiskName, Gb18030> && !kConverts<Gb18030, DiskName>);
static_assert(!kConverts<DiskName, Utf8> && !kConverts<Utf8, DiskName>);
static_assert(!kConverts<DiskPath, Gb18030> && !kConverts<Gb18030, DiskPath>);
static_assert(!kConverts<DiskPath, Utf8> && !kConverts<Utf8, DiskPath>);
static_assert(!kConverts<Gb18030, Utf8> && !kConverts<Utf8, Gb18030>);
static_assert(!kConverts<DiskName, DiskPath> && !kConverts<DiskPath, DiskName>);
// Nor does a bare string become one unasked, or one of them a bare string.
static_assert(!std::is_convertible_v<std::string, DiskPath> && !std::is_convertible_v<const char*, Gb18030>);
static_assert(!std::is_convertible_v<Gb18030, std::string> && !std::is_convertible_v<DiskName, std::string_view>);
static_assert(std::is_constructible_v<DiskPath, std::string> && std::is_constructible_v<Gb18030, std::string_view>);
// A converter takes only its own encoding.
static_assert(
    std::is_invocable_v<decltype(static_cast<std::optional<Utf8> (*)(const Gb18030&)>(Gb18030ToUtf8)), const Gb18030&>);
static_assert(
    !std::is_invocable_v<decltype(static_cast<std::optional<Utf8> (*)(const Gb18030&)>(Gb18030ToUtf8)), const Utf8&>);
// Moves are as cheap as the string's.
static_assert(std::is_nothrow_move_constructible_v<DiskName> && sizeof(DiskName) == sizeof(std::string));

TEST(TextTypes, CompareAndHashByTheirBytes) {
  EXPECT_EQ(DiskPath("/a/"), DiskPath(std::string("/a/")));
  EXPECT_NE(DiskName("a"), DiskName("A"));
  EXPECT_LT(Gb18030("a"), Gb18030("b"));
  std::unordered_set<DiskPath> folders{DiskPath("/a/"), DiskPath("/b/"), DiskPath("/a/")};
  EXPECT_EQ(folders.size(), 2u);
  EXPECT_TRUE(folders.contains(DiskPath("/b/")));
}

TEST(TextTypes, APathInAFolderJoinsTheirBytes) {
  EXPECT_EQ(PathInFolder(DiskPath("/music/"), DiskName("\xB8\xE8.mp3")), DiskPath("/music/\xB8\xE8.mp3"));
  EXPECT_EQ(PathInFolder(DiskPath(""), DiskName("a")), DiskPath("a"));  // a relative name stays relative
  EXPECT_TRUE(DiskPath("/a/").IsFolder());
  EXPECT_FALSE(DiskPath("/a").IsFolder());
  EXPECT_FALSE(DiskPath("").IsFolder());
}

TEST(TextTypes, MovingOutLeavesTheBytesWithTheReceiver) {
  Gb18030 text(std::string(100, 'x'));
  const char* data = text.view().data();
  std::string bytes = std::move(text).bytes();
  EXPECT_EQ(bytes.data(), data);  // the buffer itself moved, no copy
}

TEST(Codepage, TypedConversionsRoundTripAndRefuseBrokenInput) {
  const Utf8 utf8("歌曲 01 - 周杰伦.mp3");
  std::optional<Gb18030> gb = Utf8ToGb18030(utf8);
  ASSERT_TRUE(gb);
  EXPECT_EQ(*gb, Gb18030("\xB8\xE8\xC7\xFA 01 - \xD6\xDC\xBD\xDC\xC2\xD7.mp3"));
  EXPECT_EQ(Gb18030ToUtf8(*gb), utf8);
  EXPECT_FALSE(Utf8ToGb18030(Utf8("\xB8\xE8")));      // GBK bytes are not UTF-8
  EXPECT_FALSE(Gb18030ToUtf8(Gb18030("half \xB8")));  // a character cut in two
}

}  // namespace
}  // namespace velkaro
