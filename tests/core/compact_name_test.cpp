/*
 * Checks CompactName, a holder of raw name bytes, at lengths from zero up to 4000, through copy
 * and move construction and assignment. It also checks assigning a view of the name's own bytes,
 * which must read the source before replacing it.
 */
#include "core/compact_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace velkaro {
namespace {

TEST(CompactName, HoldsNamesOfEveryLengthAcrossCopiesAndMoves) {
  for (size_t length : {0, 1, 14, 15, 16, 17, 255, 4000}) {
    SCOPED_TRACE(length);
    std::string bytes;
    // Bytes run from 1 to 251, so none is zero except the one placed at index 3. That shows the
    // size comes from the stored length and not from a terminator.
    for (size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(i % 251 + 1));
    if (length > 3) bytes[3] = '\0';  // a NUL inside is a byte like any other
    const CompactName name(bytes);
    EXPECT_EQ(name.view(), bytes);
    EXPECT_EQ(name.size(), length);
    CompactName copy = name;
    EXPECT_EQ(copy.view(), bytes);
    CompactName moved = std::move(copy);
    EXPECT_EQ(moved.view(), bytes);
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from name is empty
    CompactName other("something else, long enough for the heap");
    // Assigning over a longer name must replace its bytes entirely.
    other = moved;
    EXPECT_EQ(other.view(), bytes);
    other = std::move(moved);
    EXPECT_EQ(other.view(), bytes);
  }
}

TEST(CompactName, TakesAPartOfItself) {
  for (std::string whole : {"abcdefgh", "a name longer than fifteen bytes"}) {
    SCOPED_TRACE(whole);
    CompactName name(whole);
    // substr(2, 5) views the name's own storage, so assignment must still copy the right five
    // bytes from it.
    name = name.view().substr(2, 5);
    EXPECT_EQ(name.view(), whole.substr(2, 5));
    CompactName same(whole);
    same = same.view();
    EXPECT_EQ(same.view(), whole);
  }
}

}  // namespace
}  // namespace velkaro
