/*
 * Exercises the scripted dialog double: queued answers are handed out in order, and once a queue
 * runs dry Message answers Yes and ChooseFolder gives no folder, while every question asked is
 * still recorded.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(ScriptedDialogs, AnswersInOrderAndRecordsQuestions) {
  ScriptedDialogs d;
  d.answers = {MessageAnswer::No};
  d.folders = {std::string("/music/")};
  EXPECT_EQ(d.Message("q?", "t", MessageIcon::Information, MessageButtons::YesNo), MessageAnswer::No);
  EXPECT_EQ(d.Message("q2", "t", MessageIcon::Information, MessageButtons::YesNo), MessageAnswer::Yes);
  EXPECT_EQ(d.ChooseFolder("pick", DiskPath()), DiskPath("/music/"));
  EXPECT_EQ(d.ChooseFolder("pick", DiskPath()), std::nullopt);
  EXPECT_TRUE(d.OpenFiles("t", DiskPath("/"), {}).empty());
  ASSERT_EQ(d.messages.size(), 2u);
  EXPECT_EQ(d.messages[1].text, "q2");
  EXPECT_EQ(d.folderTitles.size(), 2u);
}

}  // namespace
}  // namespace velkaro
