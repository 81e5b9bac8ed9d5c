#include "platform/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkaro {
namespace {

TEST(NameIndexTest, FirstRowOfAKeyHoldsIt) {
  std::vector<std::string> names = {"a.jpg", "b.jpg", "a.jpg", "A.jpg", ""};
  NameIndex index;
  EXPECT_EQ(index.Find({0, "a.jpg"}), -1);  // empty index
  EXPECT_EQ(index.Add({0, names[0]}, 0), 0);
  EXPECT_EQ(index.Add({0, names[1]}, 1), 1);
  EXPECT_EQ(index.Add({0, names[2]}, 2), 0);  // same name: the earlier row keeps it
  EXPECT_EQ(index.Add({0, names[3]}, 3), 3);  // names are bytes: case counts
  EXPECT_EQ(index.Add({1, names[0]}, 4), 4);  // same name in another folder
  EXPECT_EQ(index.Add({0, names[4]}, 5), 5);
  EXPECT_EQ(index.Find({0, "a.jpg"}), 0);
  EXPECT_EQ(index.Find({1, "a.jpg"}), 4);
  EXPECT_EQ(index.Find({0, ""}), 5);
  EXPECT_EQ(index.Find({2, "a.jpg"}), -1);
  EXPECT_FALSE(index.Has({0, "a.jp"}));
}

TEST(NameIndexTest, KeepsEveryKeyWhileGrowing) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("IMG_" + std::to_string(i) + ".JPG");
  NameIndex index(3);  // far too small: must grow many times
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(index.Add({static_cast<uint32_t>(i % 3), names[i]}, i), i);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(index.Find({static_cast<uint32_t>(i % 3), names[i]}), i) << names[i];
    ASSERT_EQ(index.Find({static_cast<uint32_t>(i % 3 + 1), names[i]}), -1) << names[i];
  }
}

TEST(NameIndexTest, AnIndexOverRowsReadsEachKeyWhereTheRowKeepsIt) {
  struct Row {
    uint32_t folder;
    std::string name;
  };
  std::vector<Row> rows = {{0, "a.jpg"}, {0, "b.jpg"}, {0, "a.jpg"}, {0, "A.jpg"}, {1, "a.jpg"}, {0, ""}};
  for (int i = 0; i < 5000; ++i) rows.push_back({static_cast<uint32_t>(i % 3), "IMG_" + std::to_string(i) + ".JPG"});
  auto keyOf = [](const void* all, int row) {
    const Row& r = static_cast<const Row*>(all)[row];
    return NameKey{r.folder, r.name};
  };
  NameIndex index(3, keyOf, rows.data());  // far too small: must grow many times
  std::vector<int> held;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) held.push_back(index.Add({rows[r].folder, rows[r].name}, r));
  EXPECT_EQ(held[2], 0);  // same name: the earlier row keeps it
  EXPECT_EQ(held[3], 3);  // names are bytes: case counts
  EXPECT_EQ(held[4], 4);  // same name in another folder
  EXPECT_EQ(index.Find({0, ""}), 5);
  EXPECT_EQ(index.Find({2, "a.jpg"}), -1);
  EXPECT_FALSE(index.Has({0, "a.jp"}));
  for (int r = 6; r < static_cast<int>(rows.size()); ++r) {
    ASSERT_EQ(held[r], r);
    ASSERT_EQ(index.Find({rows[r].folder, rows[r].name}), r) << rows[r].name;
    ASSERT_EQ(index.Find({rows[r].folder + 1, rows[r].name}), -1) << rows[r].name;
  }
}

}  // namespace
}  // namespace velkaro
