/*
 * Tests JournalBuilder, which collects folders, before and after name pairs, items, rename steps
 * and file identities, and turns them into an UndoJournal with Finish. The builder needs an order
 * of calls: AddFolder before any item that refers to that folder's index, one AddNames for each
 * AddItem, an item before its steps, and Finish once, last. Names may come all at once ahead of
 * the items or interleaved with them, and both give the same journal. Each break of that order
 * throws std::logic_error rather than yielding a journal.
 */
#include "core/journal_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace velkaro {
namespace {

// Names given all ahead of their items (as a large run gives them) and names
// given item by item make the same journal.
TEST(JournalBuilder, NamesAheadOfTheirItemsLandOnTheRightItems) {
  // The pairs include an empty before name, an empty after name and an unchanged name; the builder
  // keeps each exactly as given.
  const std::vector<std::pair<std::string, std::string>> names = {{"a", "bb"}, {"", "c"}, {"ddd", ""}, {"e", "e"}};
  JournalBuilder ahead, byItem;
  for (JournalBuilder* b : {&ahead, &byItem}) b->AddFolder(DiskPath("/f/"));
  for (const auto& [before, after] : names) ahead.AddNames(before, after);
  // Only item 1 gets the temporary name "~t"; the other items get an empty one.
  for (size_t i = 0; i < names.size(); ++i) ahead.AddItem(0, ItemFate::Moves, i == 1 ? "~t" : "");
  for (size_t i = 0; i < names.size(); ++i) {
    byItem.AddNames(names[i].first, names[i].second);
    byItem.AddItem(0, ItemFate::Moves, i == 1 ? "~t" : "");
  }
  for (JournalBuilder* b : {&ahead, &byItem}) {
    // Step indices refer to items. Item 1 moves to its temporary name, item 0 moves directly, then
    // item 1 moves from its temporary name, giving steps 0, 1 and 2.
    b->AddStep(1, StepKind::ToTemp);
    b->AddStep(0, StepKind::Direct);
    b->AddStep(1, StepKind::FromTemp);
  }
  for (JournalBuilder* b : {&ahead, &byItem}) {
    UndoJournal j = b->Finish();
    ASSERT_EQ(j.items.size(), names.size());
    for (uint32_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(j.Before(i), names[i].first) << i;
      EXPECT_EQ(j.After(i), names[i].second) << i;
    }
    EXPECT_EQ(j.TempOf(1), "~t");
    EXPECT_EQ(j.TempOf(0), "");
    // Step 0 is item 1's ToTemp, so its names run from item 1's before name "" to its temporary
    // name "~t".
    EXPECT_EQ(j.StepNames(0), (std::pair<std::string_view, std::string_view>{"", "~t"}));
    // LastStepOf gives the index of an item's final step. Item 1 has steps 0 and 2, so it returns
    // 2; item 0 has step 1; item 2 has no step, so it returns -1.
    EXPECT_EQ(j.LastStepOf(1), 2);  // the step from the temporary name
    EXPECT_EQ(j.LastStepOf(0), 1);
    EXPECT_EQ(j.LastStepOf(2), -1);
    // Finish leaves every step in the Pending state.
    for (size_t s = 0; s < j.steps.size(); ++s) EXPECT_EQ(j.status(s), StepStatus::Pending);
    EXPECT_EQ(j.identities.size(), names.size());  // unknown for every item not given one
  }
}

TEST(JournalBuilder, IdentitiesGivenForFewerItemsLeaveTheRestUnknown) {
  JournalBuilder b;
  b.AddFolder(DiskPath("/f/"));
  for (int i = 0; i < 3; ++i) {
    b.AddNames("x", "y");
    b.AddItem(0, ItemFate::Stays);
  }
  FileIdentity known;
  known.device = 1;
  known.inode = 42;
  // One identity is given for three items, so only item 0 gets a known identity.
  b.SetIdentities({known});
  UndoJournal j = b.Finish();
  ASSERT_EQ(j.identities.size(), 3u);
  EXPECT_EQ(j.identities[0].inode, 42u);
  EXPECT_FALSE(j.identities[1].known());
  EXPECT_FALSE(j.identities[2].known());
}

// Each way of using the builder out of its order is refused, not turned into
// a journal whose items read the wrong names or whose steps move nothing.
TEST(JournalBuilder, RefusesWhatWouldNotHoldTogether) {
  // Each misuse runs on a fresh builder that already holds one folder, index 0 (see the loop
  // below), so folder index 1 has not been added.
  const struct {
    const char* what;
    std::function<void(JournalBuilder&)> misuse;
  } cases[] = {
      {"an item before its names", [](JournalBuilder& b) { b.AddItem(0, ItemFate::Moves); }},
      {"more items than names",
       [](JournalBuilder& b) {
         b.AddNames("a", "b");
         b.AddItem(0, ItemFate::Moves);
         b.AddItem(0, ItemFate::Moves);
       }},
      {"an item of a folder not added",
       [](JournalBuilder& b) {
         b.AddNames("a", "b");
         b.AddItem(1, ItemFate::Moves);
       }},
      {"names left without their item",
       [](JournalBuilder& b) {
         b.AddNames("a", "b");
         b.Finish();
       }},
      {"a step of an item not added", [](JournalBuilder& b) { b.AddStep(0, StepKind::Direct); }},
      {"a step of an item that stays",
       [](JournalBuilder& b) {
         b.AddNames("a", "a");
         b.AddItem(0, ItemFate::Stays);
         b.AddStep(0, StepKind::Direct);
       }},
      {"a step through a temporary name the item has not",
       [](JournalBuilder& b) {
         b.AddNames("a", "b");
         b.AddItem(0, ItemFate::Moves);
         b.AddStep(0, StepKind::ToTemp);
       }},
      {"more identities than items",
       [](JournalBuilder& b) {
         b.SetIdentities(std::vector<FileIdentity>(1));
         b.Finish();
       }},
      {"a second journal from one build",
       [](JournalBuilder& b) {
         b.Finish();
         b.Finish();
       }},
      {"names after the journal was made",
       [](JournalBuilder& b) {
         b.Finish();
         b.AddNames("a", "b");
       }},
  };
  for (const auto& c : cases) {
    JournalBuilder b;
    b.AddFolder(DiskPath("/f/"));
    // The throw may come from any call inside the lambda, so the calls before it run normally and
    // only the misusing call must throw.
    EXPECT_THROW(c.misuse(b), std::logic_error) << c.what;
  }
}

}  // namespace
}  // namespace velkaro
